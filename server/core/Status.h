#pragma once

#include <string>

namespace pomerel::server {

// The "result_packet"."status" values the server answers with.  0 is success; the rest tell the
// game (and whoever reads the logs) what went wrong.
enum class Status : int {
    Ok = 0,
    BadEnvelope = 1,
    BadField = 2,
    NotSignedIn = 3,
    NotAllowed = 4,
    RequestIdReused = 5,
    NotFound = 6,
    TooLarge = 7,
    ReceiptRefused = 8,
    ServerFailed = 9,
};

// A refused request: its status and the message for people.
struct Failure {
    Status status = Status::ServerFailed;
    std::string message;
};

}  // namespace pomerel::server
