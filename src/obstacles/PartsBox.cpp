/*
 * Runs a box of coloured parts: coHit settles on a colour, HasColor says whether a part answers to
 * it, and that part then leaves the box and counts for the goal. Health and the part lists change
 * at once, while the effect, the new picture and the final break wait for the hit's delay.
 */
#include "obstacles/PartsBox.h"

#include <algorithm>

#include "board/BoardPresenter.h"
#include "device/KelMisc.h"

namespace pomerel {

// The move must come last, after the base, partColors and shown have read colors. Members
// initialise in declaration order, so aliveColors has to stay declared after those two.
PartsBox::PartsBox(BlockLayerType type, std::vector<int> colors)
    : BlockObstacleImpl(type, static_cast<int>(colors.size())),
      partColors(colors),
      shown(colors.size(), true),
      aliveColors(std::move(colors)) {}

void PartsBox::SetColor(int colorIndex) {
    if (colorIndex < 1) return;
    ColorIndex = colorIndex;
    isSolid = true;
    ShowLook(0);
}

bool PartsBox::HasColor(int colorIndex) const {
    if (isSolid) return colorIndex == ColorIndex;
    for (size_t i = 0; i < partColors.size(); ++i) {
        if (partColors[i] == colorIndex && shown[i] &&
            std::find(aliveColors.begin(), aliveColors.end(), colorIndex) != aliveColors.end())
            return true;
    }
    return false;
}

std::vector<std::pair<std::string, int>> PartsBox::State() const {
    return {{"parts", health}};
}

// Four parts with 0 and 2 left give 4000 + 1 + 4 = 4005 when mixed, or 4000 + 300 + 2 = 4302 when
// solid in colour 3.
int PartsBox::LookEntry(int parts, bool solid, int color, const std::vector<bool>& shown) {
    int entry = parts * 1000;
    if (solid) return entry + color * 100 + static_cast<int>(std::count(shown.begin(), shown.end(), true));
    for (size_t i = 0; i < shown.size(); ++i) {
        if (shown[i]) entry += 1 << i;
    }
    return entry;
}

void PartsBox::ShowLook(float delay) {
    View().SetSprite(LookSprite(), LookEntry(static_cast<int>(partColors.size()), isSolid, ColorIndex, shown),
                     delay);
}

void PartsBox::coHit(const HitArgs& hit) {
    if (hit.isItem && hit.resetDamage) Damaged = 0;
    // The colour the hit takes: the match's; for an item the box's own, or one still on it.
    int color = hit.colorIndex;
    if (hit.isItem) {
        if (isSolid) {
            color = ColorIndex;
        } else if (aliveColors.empty()) {
            color = 0;
        } else {
            // A colour left on two parts is twice as likely to be drawn. The draw is spent even if
            // the check below refuses the hit.
            KelMisc::Shuffle(aliveColors, context->Draws());
            color = aliveColors.front();
        }
    }
    if (health <= 0 || Damaged != 0 || !HasColor(color)) return;
    health -= 1;
    Damaged = 1;

    // The part that goes: the first still drawn of a solid box, else the one of that colour.
    int part = -1;
    for (size_t i = 0; i < partColors.size() && part < 0; ++i) {
        if (shown[i] && (isSolid || partColors[i] == color)) part = static_cast<int>(i);
    }
    if (part >= 0) shown[part] = false;
    const auto alive = std::find(aliveColors.begin(), aliveColors.end(), color);
    if (alive != aliveColors.end()) aliveColors.erase(alive);
    const Vector2 at = position + (part >= 0 ? PartOffset(part) : Vector2{});
    DecreaseGoal(Vector3(context->Origin() + at), Mission(), hit.delay, true);

    // Copied now because another hit may lower health before this one shows; read late, both could
    // see 0 and call DoDie.
    const int left = health;
    context->Later(hit.delay, [this, color, at, left] {
        context->Presenter().ShowEffect(PartEffect(), at, color, 0);
        ShowPartGone();
        ShowLook(0);
        if (left <= 0) DoDie(0);
    });
}

void PartsBox::coDoDie(float delay) {
    // Every part has counted already: the empty box counts for nothing.
    removed = true;
    context->Later(delay, [this] { ShowBreak(); });
    View().Remove(delay);
}

}  // namespace pomerel
