#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace pomerel {

// The logged-in player's social profile, read from the profile request's answer.
struct FBUserProfile {
    std::string id;
    std::string name;
    std::string picture;
    bool isSilhouette = false;
    std::vector<int> score;
    int levelScore = 0;

    // "id" and "name" when they are texts ("\u" escapes in the name decoded); "picture"."data"."url"
    // and "is_silhouette" when that path exists.  Text that is not a JSON object gives an empty profile.
    static FBUserProfile FromGraph(std::string_view rawText);
};

}  // namespace pomerel
