/*
 * Sizes the content for all the rows but keeps nodes only for those near the view. Each scroll,
 * resize or change of count ends in Rebind, which turns the scroll offset into a range of rows and
 * moves cells between bound_, keyed by entry, and spare_, the idle ones. Rows are counted in two
 * ways: by entry, and by place from the top, which differ when bottomToTop is set. Columns, cell
 * size and spacing must be set before SetCount, which works out the content's size from them.
 */
#include "engine/GridList.h"

#include <algorithm>
#include <cmath>

namespace pomerel {

GridList::GridList(std::string n, CreateCell create, BindCell bind)
    : ScrollView(std::move(n)), create_(std::move(create)), bind_(std::move(bind)) {
    // Scrolling leaves the entries' data as it was, so cells that stay in view are not bound
    // again.
    onScrolled = [this] { Rebind(false); };
}

void GridList::SetCount(int count) {
    count_ = std::max(0, count);
    const float width = static_cast<float>(columns) * (cellSize.x + spacing.x) - spacing.x;
    Content()->size = {std::max(0.f, width),
                       std::max(0.f, static_cast<float>(Rows()) * RowStep() - spacing.y)};
    SetScroll(Scroll());
    Rebind(true);
}

// Gives the cell's centre from the content's top-left corner, with y negative downwards. For
// example, 10 entries in 3 columns make 4 rows; with bottomToTop, entry 4 is in row 1, shown as
// row 2, so cells of 120 without spacing put it at (180, -300).
Vector2 GridList::CellPosition(int index) {
    const int row = index / columns, col = index % columns;
    const int shownRow = bottomToTop ? Rows() - 1 - row : row;
    // A grid narrower than the view sits in its middle.
    const float spare = std::max(0.f, RectSize().x - Content()->size.x) / 2;
    return {spare + static_cast<float>(col) * (cellSize.x + spacing.x) + cellSize.x / 2,
            -(static_cast<float>(shownRow) * RowStep() + cellSize.y / 2)};
}

void GridList::Refresh() {
    Rebind(true);
}

void GridList::ScrollTo(int index, bool atTop) {
    pendingScrollTo_ = index;  // again at the first layout when the size may still change
    pendingAtTop_ = atTop;
    const int row = std::clamp(index, 0, std::max(0, count_ - 1)) / std::max(1, columns);
    const int shownRow = bottomToTop ? Rows() - 1 - row : row;
    const float top = static_cast<float>(shownRow) * RowStep();
    // To centre a row, half the view is taken off the row's middle: a 120-unit cell starting at
    // 600 in a 600-unit view gives 660 - 300 = 360.
    SetScroll({Scroll().x, atTop ? top : top + cellSize.y / 2 - RectSize().y / 2});
    Rebind(false);
}

Node* GridList::CellFor(int index) {
    auto it = bound_.find(index);
    return it == bound_.end() ? nullptr : it->second;
}

void GridList::OnDraw(Renderer& renderer, float alpha) {
    ScrollView::OnDraw(renderer, alpha);
    if (!(RectSize() == boundForSize_)) {
        const int pending = pendingScrollTo_;
        if (pending >= 0) ScrollTo(pending, pendingAtTop_);
        // ScrollTo stores the index again, so it is cleared only after that call; otherwise every
        // later resize would jump back to the entry.
        pendingScrollTo_ = -1;
        SetScroll(Scroll());  // the range may have changed with the size
        Rebind(false);
    }
}

void GridList::Rebind(bool force) {
    UpdateLayoutFromParent();
    boundForSize_ = RectSize();
    const float top = Scroll().y, bottom = top + RectSize().y;
    // One spare row is added at both ends. With a row step of 120, a scroll of 250 and a view 400
    // high, rows 2 to 5 are in view and 1 to 6 are kept.
    const int firstShown = std::max(0, static_cast<int>(std::floor(top / RowStep())) - 1);
    const int lastShown = std::min(Rows() - 1, static_cast<int>(std::floor(bottom / RowStep())) + 1);
    auto rowOf = [&](int index) {
        const int row = index / columns;
        return bottomToTop ? Rows() - 1 - row : row;
    };
    // Release the cells that left the view.
    for (auto it = bound_.begin(); it != bound_.end();) {
        const int shown = rowOf(it->first);
        if (it->first >= count_ || shown < firstShown || shown > lastShown) {
            // A released cell stays a child of the content and is only hidden, so spare_ can hold
            // plain pointers.
            it->second->active = false;
            spare_.push_back(it->second);
            it = bound_.erase(it);
        } else {
            // Cells that stay are placed again even without force, because a new row count or view
            // width shifts them.
            it->second->position = CellPosition(it->first);
            if (force) bind_(it->first, *it->second);
            ++it;
        }
    }
    for (int shown = firstShown; shown <= lastShown; ++shown) {
        const int row = bottomToTop ? Rows() - 1 - shown : shown;
        for (int col = 0; col < columns; ++col) {
            const int index = row * columns + col;
            // Skips the empty places of a part-filled last row as well as entries that already
            // have a cell.
            if (index >= count_ || bound_.contains(index)) continue;
            Node* cell;
            if (!spare_.empty()) {
                cell = spare_.back();
                spare_.pop_back();
            } else {
                cell = Content()->Add(create_());
            }
            cell->active = true;
            // The top-left anchor matches the origin CellPosition measures from.
            cell->anchorMin = cell->anchorMax = {0, 1};
            cell->size = cellSize;
            cell->position = CellPosition(index);
            bound_[index] = cell;
            bind_(index, *cell);
        }
    }
}

}  // namespace pomerel
