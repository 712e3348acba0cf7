#pragma once

#include <string>

namespace pomerel {

// Who is asking: the server's base address and the facts every request to it carries.  The program
// fills it from its build settings at start; ForThisDevice() gives this desktop's facts.
struct ClientInfo {
    std::string serverUrl = "http://127.0.0.1:8080";  // no trailing slash
    std::string deviceID;                             // the device's unique id as the platform gives it
    std::string deviceModel;
    std::string deviceOS;
    std::string platform = "Linux";
    std::string osVersion;
    std::string country;  // the locale's country code, as the device gives it
    std::string language = "English";
    std::string bundleID = "com.korvanta.pomerel";
    std::string appVersion = "1.0.0";

    // The id as it travels: lower-case, every "-" removed.
    std::string RequestDeviceId() const;

    // This machine's facts: an id derived from /etc/machine-id (hashed, so the raw id never leaves
    // the device), the host's model and OS, the locale's country and language.
    static ClientInfo ForThisDevice();
    // The name of the language of a locale name ("de_AT.UTF-8" -> "German"); "English" when unknown.
    static std::string LanguageNameOf(const std::string& locale);
};

}  // namespace pomerel
