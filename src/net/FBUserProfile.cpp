/*
 * Turns the text of a profile answer into a profile and tolerates gaps. Each member is copied only
 * after its presence and type are checked, so one that is absent or of another type keeps its
 * default.
 */
#include "net/FBUserProfile.h"

#include "device/KelMisc.h"
#include "net/ServerEnvelope.h"

namespace pomerel {

FBUserProfile FBUserProfile::FromGraph(std::string_view rawText) {
    FBUserProfile profile;
    const auto parsed = ServerEnvelope::ParseLenient(rawText);
    if (!parsed || !parsed->is_object()) return profile;
    const auto& graph = *parsed;
    if (const auto id = graph.find("id"); id != graph.end() && id->is_string())
        profile.id = id->get<std::string>();
    if (const auto name = graph.find("name"); name != graph.end() && name->is_string()) {
        profile.name = name->get<std::string>();
        if (profile.name.find("\\u") != std::string::npos) {
            profile.name = KelMisc::DecodeEncodedNonAsciiCharacters(profile.name);
        }
    }
    const auto picture = graph.find("picture");
    if (picture != graph.end() && picture->is_object()) {
        const auto data = picture->find("data");
        if (data != picture->end() && data->is_object()) {
            // The address and the silhouette flag are read independently, so one may be missing
            // without losing the other.
            if (const auto url = data->find("url"); url != data->end() && url->is_string()) {
                profile.picture = url->get<std::string>();
            }
            if (const auto s = data->find("is_silhouette"); s != data->end() && s->is_boolean()) {
                profile.isSilhouette = s->get<bool>();
            }
        }
    }
    return profile;
}

}  // namespace pomerel
