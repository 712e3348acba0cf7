// Any bytes as a form body: the "params" field and the envelope behind it are either read or
// refused with a message, never anything else.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "core/Envelope.h"
#include "core/FormBody.h"
#include "core/JsonLimits.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    using namespace pomerel::server;
    const std::string_view body(reinterpret_cast<const char*>(data), size);
    const auto params = FormField(body, "params");
    const auto decoded = Envelope::Decode(params);
    if (const auto* failure = std::get_if<Failure>(&decoded)) {
        if (failure->message.empty() || failure->status == Status::Ok) std::abort();
    } else if (!std::get<nlohmann::json>(decoded).is_object()) {
        std::abort();
    }
    // The same bytes straight into the nesting check and the parser.
    if (JsonLimits::Parse(body) && !JsonLimits::NestingWithin(body)) std::abort();
    return 0;
}
