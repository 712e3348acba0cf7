#include "app/AdminCommand.h"

#include <charconv>
#include <ostream>

namespace pomerel::server {

int RunAdminCommand(Storage& storage, const std::vector<std::string>& words, std::ostream& out,
                    std::ostream& err) {
    const std::string& command = words.front();
    if (command == "list" && words.size() == 1) {
        for (const Account& account : storage.ListAdmins()) {
            out << account.userId << '\t' << account.socialId << '\t' << account.name << '\n';
        }
        return 0;
    }
    if ((command != "grant" && command != "revoke") || words.size() < 2 || words.size() > 3) {
        err << "admin commands: grant <userID>, grant --social-id <id>, revoke <userID>, "
               "revoke --social-id <id>, list\n";
        return 2;
    }
    int64_t userId = 0;
    if (words[1] == "--social-id") {
        if (words.size() != 3) {
            err << "--social-id needs the player's social id\n";
            return 2;
        }
        const auto found = storage.FindUserIdBySocialId(words[2]);
        if (!found) {
            err << "no account has the social id " << words[2] << " (the player must log in once first)\n";
            return 1;
        }
        userId = *found;
    } else {
        const auto [end, error] = std::from_chars(words[1].data(), words[1].data() + words[1].size(), userId);
        if (words.size() != 2 || error != std::errc() || end != words[1].data() + words[1].size() ||
            userId < 1) {
            err << "the account must be a userID (a number above 0)\n";
            return 2;
        }
    }
    if (!storage.SetAdmin(userId, command == "grant")) {
        err << "account " << userId << " does not exist\n";
        return 1;
    }
    out << "account " << userId
        << (command == "grant" ? " is now an administrator\n" : " is no longer an administrator\n");
    return 0;
}

}  // namespace pomerel::server
