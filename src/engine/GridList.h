#pragma once

#include <functional>
#include <map>
#include <memory>
#include <vector>

#include "engine/ScrollView.h"

namespace pomerel {

// A scrolling grid of many entries (the level map's 2,000 stages) that keeps only the cells in view,
// plus a row above and below: cells leaving the view are reused for entries coming into it, and
// `bindCell` fills a cell for its entry.
class GridList : public ScrollView {
public:
    using CreateCell = std::function<std::unique_ptr<Node>()>;
    using BindCell = std::function<void(int index, Node& cell)>;

    GridList(std::string name, CreateCell create, BindCell bind);

    int columns = 1;
    Vector2 cellSize{120, 120};
    Vector2 spacing{0, 0};
    bool bottomToTop = false;  // entry 0 at the bottom (a map climbed upwards)

    void SetCount(int count);
    int Count() const { return count_; }
    // Rebinds every visible cell (after the entries' data changed).
    void Refresh();
    // Scrolls so that the entry's row is in the middle of the view, or at its top.
    void ScrollTo(int index, bool atTop = false);
    // The cell now showing the entry, or nullptr when it is out of view.
    Node* CellFor(int index);
    size_t CellCount() const { return bound_.size() + spare_.size(); }

protected:
    // Binds the cells once the list knows its own size (the first layout after it was filled).
    void OnDraw(Renderer& renderer, float alpha) override;

private:
    int Rows() const { return (count_ + columns - 1) / std::max(1, columns); }
    float RowStep() const { return cellSize.y + spacing.y; }
    Vector2 CellPosition(int index);
    void Rebind(bool force);

    CreateCell create_;
    BindCell bind_;
    int count_ = 0;
    std::map<int, Node*> bound_;
    std::vector<Node*> spare_;
    Vector2 boundForSize_{-1, -1};
    int pendingScrollTo_ = -1;
    bool pendingAtTop_ = false;
};

}  // namespace pomerel
