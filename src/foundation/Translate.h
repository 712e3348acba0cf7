#pragma once

#include <filesystem>
#include <initializer_list>
#include <string>
#include <string_view>

namespace pomerel {

class TextCatalogue;

// The player's language for every text the player reads.  Screens write each such text as
// Tr("English text") — the English text is the key of the translation catalogues
// (resources/Locale/*.po; scripts/update-translations.sh keeps them complete) — and give the
// figures to put into the translated text: Tr("Level {0} complete!", {number}).  "{0}", "{1}", …
// stay in the catalogue's text, so a language may put them where its sentence needs them.  With no
// catalogue installed, or a text the catalogue lacks, a text reads as it is written.
std::string Tr(const char* text);
std::string Tr(const char* text, std::initializer_list<std::string_view> values);

// Marks a text kept in a table for the catalogues, unchanged: the screen that shows it passes it
// through Tr() then.  scripts/update-translations.sh extracts TrMark("...") texts as it does Tr's.
constexpr const char* TrMark(const char* text) { return text; }

// The pattern with "{0}", "{1}", … replaced by the values in order; other braces stay as they are.
std::string FillIn(std::string_view pattern, std::initializer_list<std::string_view> values);

// A level's title as every level screen and popup writes it: "{0}.{1}" with the translation of
// the term "Level" (the English catalogue writes it "Lv") and the level's number, e.g. "Lv.12".
std::string LevelTitle(int level);

// Reads the catalogue of the language from the folder of compiled catalogues (<language>.mo):
// "de_AT" tries de_AT.mo, then de.mo, then en.mo, the game's own language.  Returns the language
// whose catalogue is in use, or "" when none could be read (a logged error; texts read as written).
std::string UseLanguage(const std::filesystem::path& folder, std::string_view language);
// Puts this catalogue in use (tests; an empty one makes texts read as written again).
void UseCatalogue(TextCatalogue catalogue);

}  // namespace pomerel
