#pragma once

#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace pomerel::stagetext {

// The plain field form of the stage records: one object, named lists of whole numbers in the
// given order, no whitespace.
using Field = std::pair<std::string_view, const std::vector<int>*>;
std::string Write(std::initializer_list<Field> fields);

// Reads the named lists back.  A missing field leaves its list empty; false when the text is not
// an object or a present field is not a list of 32-bit whole numbers.
using Target = std::pair<std::string_view, std::vector<int>*>;
bool Read(std::string_view text, std::initializer_list<Target> fields);

}  // namespace pomerel::stagetext
