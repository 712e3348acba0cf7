#pragma once

#include <cstddef>
#include <deque>
#include <optional>

#include "editor/EditorDocument.h"

namespace pomerel {

// The undo of the editor: the documents before the last edits, newest last.  A level is a value, so
// an edit is undone by putting back the document it changed.  Saving and loading are not edits:
// undoing past a save brings back what was there before it, and the document then differs from what
// the server holds until it is saved again.
class EditorHistory {
public:
    static constexpr size_t kDepth = 100;

    // Keeps `before`, the document as it was before an edit that is about to change it.
    void Record(const EditorDocument& before);
    bool CanUndo() const { return !documents_.empty(); }
    // The document before the newest recorded edit, or nothing when there is none.
    std::optional<EditorDocument> Undo();
    void Forget() { documents_.clear(); }
    size_t Size() const { return documents_.size(); }

private:
    std::deque<EditorDocument> documents_;
};

}  // namespace pomerel
