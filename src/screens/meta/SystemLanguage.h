#pragma once

#include <string>
#include <string_view>

namespace pomerel {

// The device's language by the platform's names ("English", "French", "ChineseSimplified", …), read
// from the process locale (LC_ALL, else LC_MESSAGES, else LANG): "de_AT.UTF-8" gives "German".  A
// locale that names no language the list knows (or "C") gives "English".
std::string SystemLanguageName();
// The same for one locale name.
std::string LanguageNameOf(std::string_view locale);

}  // namespace pomerel
