/*
 * Plays a recorded attempt on the server's copy of a level and compares the outcome with a claimed
 * score and stars. The replay's own data is checked first, then the level text is found and
 * matched by MD5, and only then is it parsed, adjusted and played. Each failed check returns an
 * unproven verdict with its reason.
 */
#include "levels/ReplayProof.h"

#include "board/AttemptReplay.h"
#include "board/ReplayRecord.h"
#include "device/KelMisc.h"
#include "foundation/Define.h"
#include "level/LevelManager.h"
#include "level/LevelText.h"

namespace pomerel::server {

ReplayVerdict ReplayProof::Check(int64_t level, int64_t score, int64_t stars, const std::string& replayText) {
    std::string why;
    const auto replay = ReplayRecord::Read(replayText, why);
    if (!replay) return {false, why};
    if (replay->rules != ReplayRecord::kRulesVersion)
        return {false, "the replay follows rules " + std::to_string(replay->rules) + ", this server rules " +
                           std::to_string(ReplayRecord::kRulesVersion)};
    // A replay of level 3 cannot prove a claim for level 7, however good its result.
    if (replay->level != level) return {false, "the replay is of level " + std::to_string(replay->level)};

    const std::string key = std::to_string(level);
    const RemoteConfig::LevelChanges changes = config_.Levels();
    std::optional<std::string> text;
    bool replaced = false;
    // A replacement level wins over the stored one, and storage is then not asked. The flag also
    // switches off the separate move limit below.
    if (const auto remote = changes.stages.find(key); remote != changes.stages.end()) {
        text = remote->second;
        replaced = true;
    } else {
        text = storage_.LoadLevel(static_cast<int>(level));
    }
    if (!text) return {false, "level " + key + " is not on the server"};
    // The hash covers the level text alone; the move limit and ApplyScores change the model
    // afterwards and do not show in it.
    if (KelMisc::Md5Sum(*text) != replay->levelMd5)
        return {false, "the replay was played on another text of level " + key};
    auto model = LevelText::ReadLevel(*text, &why);
    if (!model) return {false, "the server's level " + key + " does not read: " + why};
    model->id = static_cast<int32_t>(level);
    // The game takes a move limit of STAGE_MOVES for a shipped level only, and only one a level may have.
    if (const auto moves = changes.moves.find(key); !replaced && moves != changes.moves.end() &&
                                                    moves->second >= 1 &&
                                                    moves->second <= Define::LEVEL_MOVE_MAX)
        model->move = static_cast<int32_t>(moves->second);
    LevelManager::ApplyScores(*model);

    const AttemptReplay::Outcome outcome = AttemptReplay::Play(*model, *replay);
    if (!outcome.played) return {false, "the replay does not play: " + outcome.why};
    const AttemptResult& result = outcome.result;
    // The replay may do better than the claim but not worse in either value: for a claim of 5000
    // and 2 stars, 5200 with 3 proves it and 5200 with 1 does not.
    if (!result.Won() || result.score < score || result.stars < stars) {
        return {false, std::string("the replay ends ") + (result.Won() ? "won" : "not won") + " with score " +
                           std::to_string(result.score) + " and " + std::to_string(result.stars) +
                           " stars, not the record's score " + std::to_string(score) + " and " +
                           std::to_string(stars) + " stars"};
    }
    return {true, ""};
}

}  // namespace pomerel::server
