/*
 * Gathers the device facts that accompany server requests and puts the device id into the form in
 * which it is sent. ForThisDevice fills a fresh object from the machine id file, uname, KelNative
 * and the locale variables, passing the locale through LanguageNameOf. RequestDeviceId works later
 * on whatever deviceID then holds and leaves the field unchanged.
 */
#include "net/ClientInfo.h"

#include <sys/utsname.h>

#include <cctype>
#include <cstdlib>
#include <fstream>
#include <map>

#include "device/KelMisc.h"
#include "device/KelNative.h"

namespace pomerel {

std::string ClientInfo::RequestDeviceId() const {
    std::string id;
    id.reserve(deviceID.size());
    for (const char c : deviceID) {
        // tolower is undefined for negative values other than EOF, hence the cast to unsigned
        // char. "AB-12" becomes "ab12".
        if (c != '-') id += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    }
    return id;
}

std::string ClientInfo::LanguageNameOf(const std::string& locale) {
    static const std::map<std::string, std::string> names = {
        {"en", "English"},    {"ko", "Korean"},  {"ja", "Japanese"},   {"zh", "Chinese"},
        {"de", "German"},     {"fr", "French"},  {"es", "Spanish"},    {"it", "Italian"},
        {"pt", "Portuguese"}, {"ru", "Russian"}, {"nl", "Dutch"},      {"sv", "Swedish"},
        {"pl", "Polish"},     {"tr", "Turkish"}, {"vi", "Vietnamese"}, {"th", "Thai"},
        {"id", "Indonesian"}, {"ar", "Arabic"},  {"da", "Danish"},     {"fi", "Finnish"},
    };
    // "pt_BR.UTF-8" is cut to "pt". Without a separator substr receives npos and keeps the whole
    // name, so "C" finds no entry and gives "English".
    const std::string code = locale.substr(0, locale.find_first_of("_.@"));
    const auto it = names.find(code);
    return it == names.end() ? "English" : it->second;
}

ClientInfo ClientInfo::ForThisDevice() {
    ClientInfo info;
    std::string machineId;
    std::ifstream("/etc/machine-id") >> machineId;
    if (machineId.empty()) machineId = "unknown-machine";
    info.deviceID = KelMisc::Md5Sum("pomerel-device:" + machineId);
    utsname names{};
    if (uname(&names) == 0) {
        info.deviceModel = names.machine;
        info.deviceOS = std::string(names.sysname) + " " + names.release;
    }
    info.osVersion = KelNative::Instance().OSVersion();
    info.country = KelNative::Instance().UserLocaleCountryCode();
    // The order follows the POSIX precedence, and the first variable with text decides, even if
    // its language is unknown. With none set, the default language stays.
    for (const char* variable : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
        const char* value = std::getenv(variable);
        if (value != nullptr && *value != '\0') {
            info.language = LanguageNameOf(value);
            break;
        }
    }
    return info;
}

}  // namespace pomerel
