-- wrk script: "/user/SyncUser" in the game's envelope, each connection thread cycling through the
-- accounts logged in by load.sh, every request with a new request id (so every one is applied).
local accounts = dofile(os.getenv("POMEREL_ACCOUNTS"))
local alphabet = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/"

local bit = require("bit")
local function base64(text)
    local out = {}
    for i = 1, #text, 3 do
        local a, b, c = text:byte(i, i + 2)
        local n = bit.bor(bit.lshift(a, 16), bit.lshift(b or 0, 8), c or 0)
        local k = bit.rshift(n, 18) + 1
        local l = bit.band(bit.rshift(n, 12), 63) + 1
        local m = bit.band(bit.rshift(n, 6), 63) + 1
        local o = bit.band(n, 63) + 1
        out[#out + 1] = alphabet:sub(k, k) .. alphabet:sub(l, l) ..
            (b and alphabet:sub(m, m) or "=") .. (c and alphabet:sub(o, o) or "=")
    end
    return table.concat(out)
end

local function escape(text)
    return (text:gsub("[^%w%-_%.~]", function(c) return string.format("%%%02X", c:byte()) end))
end

local threads = 0
function setup(thread)
    threads = threads + 1
    thread:set("thread_id", threads)
end

local counter = 0
function request()
    counter = counter + 1
    local account = accounts[(thread_id * 7919 + counter) % #accounts + 1]
    local params = string.format(
        '{"sessionToken":"%s","userID":%d,"requestID":"w%d-%d-%d","coinDiff":%d,"stageMD5":""}',
        account.session, account.user, thread_id, counter, os.time(), (counter % 2 == 0) and 1 or -1)
    local body = "params=" .. escape(base64(params))
    return wrk.format("POST", "/user/SyncUser", { ["Content-Type"] = "application/x-www-form-urlencoded" }, body)
end
