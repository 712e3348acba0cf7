#include "editor/EditorHistory.h"

namespace pomerel {

void EditorHistory::Record(const EditorDocument& before) {
    // A drag paints many cells; an edit that changed nothing is not worth an undo step.
    if (!documents_.empty() && documents_.back() == before) return;
    documents_.push_back(before);
    if (documents_.size() > kDepth) documents_.pop_front();
}

std::optional<EditorDocument> EditorHistory::Undo() {
    if (documents_.empty()) return std::nullopt;
    EditorDocument document = std::move(documents_.back());
    documents_.pop_back();
    return document;
}

}  // namespace pomerel
