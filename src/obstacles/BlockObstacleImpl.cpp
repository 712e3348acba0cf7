/*
 * The shared life of a block obstacle, from hit to stage to death. Hit passes to coHit, which
 * settles health and the move's damage count at once, so callers can ask IsLive straight away;
 * ShowLeftAfter later shows the stage or starts the death. Derived kinds change the course through
 * the virtual rules that coHit consults, or replace coHit itself. RunOver skips the gates and
 * limits and goes directly to the death.
 */
#include "obstacles/BlockObstacleImpl.h"

#include <algorithm>

#include "board/BoardPresenter.h"
#include "foundation/EnumNames.h"
#include "obstacles/ObstacleFactory.h"

namespace pomerel {

void BlockObstacleImpl::Hit(float delay, bool isItem, int colorIndex, bool resetDamage, bool isHammer) {
    if (removed) return;
    coHit({delay, isItem, colorIndex, resetDamage, isHammer});
}

bool BlockObstacleImpl::IsLive() const {
    const ClearType clear = ItemClearType();
    // Kinds that are collected by falling, or never cleared, count as live whatever their health.
    return clear == ClearType::FallDown || clear == ClearType::None || health > 0;
}

void BlockObstacleImpl::Close() {
    // Damaged above 0 means a hit has landed since the count was last cleared, so the piece stays
    // open.
    if (Damaged > 0) return;
    isOpened = false;
}

void BlockObstacleImpl::EndOfMove() {
    if (ItemClearType() == ClearType::OpenHit) Close();
}

std::vector<std::pair<std::string, int>> BlockObstacleImpl::State() const {
    if (ItemClearType() == ClearType::OpenHit) return {{"open", isOpened ? 1 : 0}};
    return {};
}

std::unique_ptr<BlockObstacleImpl> BlockObstacleImpl::Renewed() const {
    // Made from an empty level cell, so the new piece has none of this one's health, colour or
    // group.
    return ObstacleFactory::MakeBlockObstacle(objectType, LevelModel::CellModel{});
}

std::string_view BlockObstacleImpl::Name() const {
    return NameOf(objectType);
}

void BlockObstacleImpl::coHit(const HitArgs& hit) {
    // Gates.
    if (health <= 0) return;
    if (ItemsOnly() && !hit.isItem) return;
    if (!hit.isItem && !AcceptsMatchColor(hit.colorIndex)) return;

    // The per-move limit and the damage.
    int damage = 1;
    switch (LimitRule()) {
        case HitLimitRule::Strict:
            // An item hit without resetDamage leaves the count alone and can be refused like a
            // match.
            if (hit.isItem && hit.resetDamage) Damaged = 0;
            if (Damaged >= NormalHitLimit()) return;
            break;
        case HitLimitRule::ItemReset:
            if (hit.isItem) {
                Damaged = 0;
                damage = hit.isHammer ? 1 : PowerHitDamage();
            } else if (Damaged >= NormalHitLimit()) {
                return;
            }
            break;
        case HitLimitRule::Unlimited:
            break;
    }

    // Capped so that health stops at 0: with 1 left and a damage of 2, only 1 is taken and added
    // to Damaged.
    const int taken = std::min(health, damage);
    health -= taken;
    Damaged += taken;

    ShowLeftAfter(hit.delay);
}

bool BlockObstacleImpl::RunOver(Cell& cell, float delay) {
    if (ItemClearType() == ClearType::None) {
        AfterHit(cell, delay);
        return false;
    }
    // Whatever its health: the piece is gone.
    health = 0;
    DoDie(delay);
    return true;
}

void BlockObstacleImpl::ShowLeftAfter(float delay) {
    // The presentation of what is left, after the hit's delay.
    const int left = health;
    // The lambda keeps this hit's own result, so two quick hits on a piece of 3 show stage 2 and
    // then stage 1.
    context->Later(delay, [this, left] {
        if (left > 0) {
            ShowStage(left);
        } else {
            DoDie(0);
        }
    });
}

void BlockObstacleImpl::coDoDie(float delay) {
    const MissionType mission = Mission();
    if (mission != MissionType::None) DecreaseGoal(FixedPosition(), mission, delay, true);
    // Set at once, though the picture goes only after the delay, so that Hit ignores the piece in
    // between.
    removed = true;
    BoardPresenter& show = context->Presenter();
    const Vector2 at = position;
    if (!DeathEffect().empty()) show.ShowEffect(DeathEffect(), at, DeathEffectEntry(), delay);
    if (!DeathSound().empty()) show.PlaySound(DeathSound(), delay);
    View().Remove(delay);
}

}  // namespace pomerel
