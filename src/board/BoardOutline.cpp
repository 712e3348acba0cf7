// The outline of the playing area, decided once when the board is built.
#include <array>

#include "board/Board.h"

namespace pomerel {

// The shape for one grid point, from which of the four cells touching it are playable. With one
// gap, the Inner name is that of the playable cell opposite it; the Outer names give the side or
// corner of the playable cells that lies on the point.
Border Board::SelectCorner(bool rightTop, bool rightBottom, bool leftTop, bool leftBottom) {
    // Rows of (rightTop, rightBottom, leftTop), each with the shape for leftBottom true and false.
    if (rightTop && rightBottom && leftTop) return leftBottom ? Border::Center : Border::InnerRightTop;
    if (rightTop && rightBottom) return leftBottom ? Border::InnerRightBottom : Border::OuterLeft;
    if (rightTop && leftTop) return leftBottom ? Border::InnerLeftTop : Border::OuterBottom;
    // Two playable cells that touch only diagonally take a shape named for the gaps: right top
    // with left bottom gives LeftTopRightBottom.
    if (rightTop) return leftBottom ? Border::LeftTopRightBottom : Border::OuterLeftBottom;
    if (rightBottom && leftTop) return leftBottom ? Border::InnerLeftBottom : Border::LeftBottomRightTop;
    if (rightBottom) return leftBottom ? Border::OuterTop : Border::OuterLeftTop;
    if (leftTop) return leftBottom ? Border::OuterRight : Border::OuterRightBottom;
    return leftBottom ? Border::OuterRightTop : Border::None;
}

// The line is named from its playable side: when only the lower cell is playable, it is that
// cell's top edge, OuterTop.
Border Board::SelectLineGap(bool top, bool bottom) {
    if (top && bottom) return Border::Center;
    if (bottom) return Border::OuterTop;
    if (top) return Border::OuterBottom;
    return Border::None;
}

Border Board::SelectColumnGap(bool left, bool right) {
    if (left && right) return Border::Center;
    if (left) return Border::OuterRight;
    if (right) return Border::OuterLeft;
    return Border::None;
}

void Board::DrawBorder() {
    // Which cells are playable, read once, with a margin of unplayable cells below and left of the
    // board, the only neighbours asked for, so each is one look (every board built draws its outline).
    std::array<std::array<bool, 10>, 10> grid{};
    for (const Cell& cell : cells) grid[cell.IndexY + 1][cell.IndexX + 1] = !cell.IsHole;
    auto playable = [&grid](int x, int y) { return grid[y + 1][x + 1]; };
    for (int y = 0; y < 9; ++y) {
        for (int x = 0; x < 9; ++x) {
            CellBorder& border = cellBorders[x + 9 * y];
            const bool s = playable(x, y), b = playable(x, y - 1), l = playable(x - 1, y),
                       bl = playable(x - 1, y - 1);
            if (s) {
                border.SetBorder(Direction::Center, Border::Center);
                border.SetBorder(Direction::Bottom, b ? Border::Center : Border::OuterBottom);
                border.SetBorder(Direction::Left, l ? Border::Center : Border::OuterLeft);
            } else {
                if (b) border.SetBorder(Direction::Bottom, Border::OuterTop);
                if (l) border.SetBorder(Direction::Left, Border::OuterRight);
            }
            border.SetBorder(Direction::LeftBottom, SelectCorner(s, b, l, bl));
            if (x == 8) {
                if (s && y == 8) border.SetBorder(Direction::RightTop, Border::OuterRightTop);
                if (s) border.SetBorder(Direction::Right, Border::OuterRight);
                border.SetBorder(Direction::RightBottom, SelectCorner(false, false, s, b));
            }
            if (y == 8) {
                if (s) border.SetBorder(Direction::Top, Border::OuterTop);
                border.SetBorder(Direction::LeftTop, SelectCorner(false, s, false, l));
            }
        }
    }
    for (auto& border : cellBorders) border.RemoveUnused();
}

}  // namespace pomerel
