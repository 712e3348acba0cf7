#pragma once

#include <algorithm>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "foundation/Random.h"

namespace pomerel {

// Shared text, hashing and list helpers.
class KelMisc {
public:
    // Base64 (standard alphabet, padded, no line breaks) of the text's bytes.
    static std::string EncodeBase64(std::string_view text);
    // The bytes behind a Base64 text, or nothing when it is not valid padded standard Base64.
    static std::optional<std::string> DecodeBase64(std::string_view base64);
    // MD5 of the text's bytes as 32 lower-case hexadecimal digits.
    static std::string Md5Sum(std::string_view text);
    // Replaces every backslash, 'u' and four hexadecimal digits with that character (as UTF-8).
    // An escape that is not followed by four hexadecimal digits stays as it is.
    // Half of a surrogate pair on its own becomes U+FFFD, so the result is always valid UTF-8.
    static std::string DecodeEncodedNonAsciiCharacters(std::string_view text);

    // Whether no array or object in a JSON text is nested deeper than maxDepth, by a plain scan that
    // skips strings.  Texts from outside are checked this way before a recursive parser sees them.
    static bool JsonNestingWithin(std::string_view text, int maxDepth = JsonDepthLimit);
    // How deep the game lets a JSON text from outside nest (level texts, remote configuration,
    // stage records, server answers).  The deepest the game itself writes is a remote configuration
    // holding levels: document, STAGES, level, cells, cell, blockOptions, six levels.
    static constexpr int JsonDepthLimit = 64;

    // Reorders the list into a random permutation, every one equally likely: each element gets a
    // fresh random 128-bit key and the list is ordered by key.
    // The position in a list of n that Shuffle would put first, drawing exactly what Shuffle draws, for
    // a caller that wants one random element without building the reordered list.
    static size_t ShuffledFirst(size_t n, Random& random = Random::Main()) {
        if (n < 2) return 0;
        std::pair<uint64_t, uint64_t> least{};
        size_t first = 0;
        for (size_t i = 0; i < n; ++i) {
            const uint64_t high = random.Next();
            const std::pair<uint64_t, uint64_t> key{high, random.Next()};
            // Equal keys keep their order, as in Shuffle's sort by (key, position).
            if (i == 0 || key < least) {
                least = key;
                first = i;
            }
        }
        return first;
    }

    template <class T>
    static void Shuffle(std::vector<T>& list, Random& random = Random::Main()) {
        if (list.size() < 2) return;
        // The keys and the reordered list are built in buffers kept from one shuffle to the next (the
        // board shuffles several lists every move); the keys are unique, so the order is the same
        // whatever the sort.
        thread_local std::vector<std::pair<std::pair<uint64_t, uint64_t>, size_t>> keyed;
        thread_local std::vector<T> ordered;
        keyed.clear();
        for (size_t i = 0; i < list.size(); ++i) keyed.push_back({{random.Next(), random.Next()}, i});
        std::sort(keyed.begin(), keyed.end());
        ordered.clear();
        for (const auto& entry : keyed) ordered.push_back(std::move(list[entry.second]));
        list.swap(ordered);
        ordered.clear();
    }
};

}  // namespace pomerel
