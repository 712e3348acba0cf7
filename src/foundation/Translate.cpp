#include "foundation/Translate.h"

namespace pomerel {

std::string Tr(const char* text) { return text ? std::string(text) : std::string(); }

}  // namespace pomerel
