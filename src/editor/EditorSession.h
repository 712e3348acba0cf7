#pragma once

#include "editor/EditorDocument.h"
#include "editor/EditorHistory.h"
#include "foundation/KelSingleton.h"

namespace pomerel {

// What the editor keeps while the play screen is in editing mode: the document and its undo.  The
// editor's panel can be hidden for a test play and shown again with its document unchanged.
class EditorSession : public KelSingleton<EditorSession> {
public:
    EditorDocument document;
    EditorHistory history;

    // Keeps the document for an undo, then lets `edit` change it.
    template <class Edit>
    void Change(Edit&& edit) {
        history.Record(document);
        edit(document);
    }
};

}  // namespace pomerel
