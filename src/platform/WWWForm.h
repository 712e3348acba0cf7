#pragma once

#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace pomerel {

// A URL-encoded form body (application/x-www-form-urlencoded), fields in the order they were added.
class WWWForm {
public:
    void AddField(std::string name, std::string value) {
        fields_.emplace_back(std::move(name), std::move(value));
    }
    std::string Encode() const;

    static constexpr std::string_view kContentType = "application/x-www-form-urlencoded";
    // Percent-encoding of one name or value: letters, digits and "-._~" stay, everything else is %XX.
    static std::string Escape(std::string_view text);

private:
    std::vector<std::pair<std::string, std::string>> fields_;
};

}  // namespace pomerel
