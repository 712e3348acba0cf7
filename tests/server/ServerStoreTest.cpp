// The sandbox store served by pomerel-server, and the server's check of the receipts the game shows
// it: a receipt counts once, from whoever sends it, and a forged or cut one never counts.
#include <gtest/gtest.h>
#include <httplib.h>

#include <atomic>
#include <thread>

#include "ServerFixture.h"
#include "core/SandboxStore.h"

namespace pomerel::test {
namespace {

constexpr const char* kCoins = "com.korvanta.pomerel.iap.coin2";
constexpr const char* kAdFree = "com.korvanta.pomerel.iap.adfree";

class ServerStore : public ServerFixture {
protected:
    nlohmann::json Store(const std::string& path, const httplib::Params& form, bool post = true) {
        auto result = post ? client_->Http().Post(path.c_str(), form)
                           : client_->Http().Get(path.c_str(), form, httplib::Headers{});
        if (!result || result->status != 200) return nullptr;
        return nlohmann::json::parse(result->body, nullptr, false);
    }
    nlohmann::json Buy(const std::string& product, const std::string& buyer = "device-1") {
        return Store("/sandbox-store/purchase", {{"buyer", buyer}, {"product", product}});
    }
    nlohmann::json Verify(const std::string& receipt, nlohmann::json fields = {{"deviceID", "device-1"}},
                          GameClient* client = nullptr) {
        fields["receipt"] = receipt;
        return (client ? *client : *client_).Call("/Store/verify_receipt", fields);
    }
    static std::string Message(const nlohmann::json& answer) {
        return answer["result_packet"].value("message", "");
    }
};

TEST_P(ServerStore, SellsTheCatalogueAtLocalPrices) {
    const auto us = Store("/sandbox-store/products", {{"country", "US"}}, false);
    ASSERT_TRUE(us.is_object()) << us;
    EXPECT_EQ(us["currency"], "USD");
    ASSERT_EQ(us["products"].size(), 14u);
    const auto de = Store("/sandbox-store/products", {{"country", "de"}}, false);
    for (size_t i = 0; i < de["products"].size(); ++i) {
        if (de["products"][i]["productId"] != kAdFree) continue;
        EXPECT_EQ(de["products"][i]["price"], "2,99 \u20AC");
        EXPECT_EQ(de["products"][i]["type"], "nonConsumable");
        EXPECT_EQ(us["products"][i]["price"], "$2.99");
    }
    EXPECT_EQ(Buy("com.korvanta.pomerel.iap.nothing")["error"]["reason"], "ProductUnavailable");
}

TEST_P(ServerStore, AReceiptCountsOnceAndAForgedOrCutOneNever) {
    const auto bought = Buy(kCoins);
    const std::string receipt = bought["receipt"];
    ASSERT_FALSE(receipt.empty()) << bought;
    EXPECT_NE(Buy(kCoins)["transactionId"], bought["transactionId"]);  // every purchase its own id

    const std::string otherKey(32, 'x');
    const std::string badMac = receipt.substr(0, receipt.size() - 2) + (receipt.back() == 'A' ? "BB" : "AA");
    struct Case {
        const char* what;
        std::string receipt;
    };
    const Case refused[] = {
        {"forged signature", badMac},
        {"signed with another key",
         server::TokenSigner(otherKey).Sign(server::SandboxStore::kReceiptKind,
                                            {"sbx-made-up", kCoins, "device-1", "0"})},
        {"truncated", receipt.substr(0, receipt.size() / 2)},
        {"empty", ""},
        {"another kind of token", server::TokenSigner(otherKey).Sign("session", {"1"})},
    };
    for (const auto& c : refused) {
        const auto answer = Verify(c.receipt);
        EXPECT_NE(StatusOf(answer), 0) << c.what;
        if (!c.receipt.empty()) {
            EXPECT_EQ(Message(answer), "receipt is not signed by the store") << c.what;
        }
    }

    const auto first = Verify(receipt);
    ASSERT_EQ(StatusOf(first), 0) << first;
    EXPECT_EQ(first["transactionID"], bought["transactionId"]);
    EXPECT_EQ(first["productID"], kCoins);
    // Again from the same device, and from a logged-in player: used.
    EXPECT_EQ(Message(Verify(receipt)), "receipt was already used");
    const auto player = SignIn("Ada");
    const auto fromPlayer = Verify(receipt, {{"sessionToken", player.session}});
    EXPECT_EQ(StatusOf(fromPlayer), 8);
    EXPECT_EQ(Message(fromPlayer), "receipt was already used");
    // A session that is not the server's is refused before the receipt is looked at.
    EXPECT_EQ(StatusOf(Verify(Buy(kCoins)["receipt"], {{"sessionToken", "session.forged.x"}})), 3);
    EXPECT_EQ(StatusOf(Verify(receipt, nlohmann::json::object())), 2);  // neither session nor device
}

TEST_P(ServerStore, OneReceiptFromTwoClientsAtOnceCountsOnce) {
    for (int round = 0; round < 5; ++round) {
        const std::string receipt = Buy(kCoins)["receipt"];
        std::atomic<int> accepted{0}, used{0};
        std::vector<std::thread> clients;
        for (int c = 0; c < 2; ++c) {
            clients.emplace_back([&, c] {
                GameClient client(server_->Port());
                const auto answer = Verify(receipt, {{"deviceID", "device-" + std::to_string(c)}}, &client);
                if (StatusOf(answer) == 0) ++accepted;
                if (Message(answer) == "receipt was already used") ++used;
            });
        }
        for (auto& client : clients) client.join();
        EXPECT_EQ(accepted.load(), 1);
        EXPECT_EQ(used.load(), 1);
    }
}

TEST_P(ServerStore, DeliversUncompletedPurchasesAgainAndRestoresNonConsumables) {
    const auto coins = Buy(kCoins);
    const auto adFree = Buy(kAdFree);
    auto pending = Store("/sandbox-store/pending", {{"buyer", "device-1"}}, false);
    ASSERT_EQ(pending["purchases"].size(), 2u) << pending;
    // Another buyer may not complete them.
    EXPECT_EQ(Store("/sandbox-store/finish", {{"buyer", "device-2"}, {"transaction", coins["transactionId"]}})
                  ["error"]["reason"],
              "UnknownTransaction");
    EXPECT_TRUE(
        Store("/sandbox-store/finish", {{"buyer", "device-1"}, {"transaction", coins["transactionId"]}}).is_object());
    pending = Store("/sandbox-store/pending", {{"buyer", "device-1"}}, false);
    ASSERT_EQ(pending["purchases"].size(), 1u);
    EXPECT_EQ(pending["purchases"][0]["transactionId"], adFree["transactionId"]);

    const auto restored = Store("/sandbox-store/restore", {{"buyer", "device-1"}});
    ASSERT_EQ(restored["purchases"].size(), 1u);
    EXPECT_EQ(restored["purchases"][0]["productId"], kAdFree);
    EXPECT_EQ(Store("/sandbox-store/restore", {{"buyer", "device-2"}})["purchases"].size(), 0u);
    // The ad removal is never sold twice: buying it again hands out the first purchase.
    EXPECT_EQ(Buy(kAdFree)["transactionId"], adFree["transactionId"]);
}

TEST_P(ServerStore, FailsOnCueWhenAsked) {
    EXPECT_EQ(Store("/sandbox-store/products", {{"fail", "connect"}}, false)["error"]["reason"],
              "PurchasingUnavailable");
    EXPECT_EQ(Store("/sandbox-store/purchase", {{"buyer", "d"}, {"product", kCoins}, {"fail", "purchase"}})
                  ["error"]["reason"],
              "PaymentDeclined");
    EXPECT_EQ(Store("/sandbox-store/restore", {{"buyer", "d"}, {"fail", "restore"}})["error"]["reason"],
              "RestoreFailed");
    EXPECT_EQ(Store("/sandbox-store/pending", {{"buyer", "d"}}, false)["purchases"].size(), 0u);
}

INSTANTIATE_TEST_SUITE_P(Engines, ServerStore, testing::Values("sqlite", "postgresql"), EngineName);

// The server's own --store-fail: every purchase is declined, whatever the game asks.
class ServerStoreFailing : public ServerStore {
    std::vector<std::string> ExtraArgs() const override { return {"--store-fail", "purchase"}; }
};

TEST_P(ServerStoreFailing, DeclinesEveryPurchase) {
    EXPECT_EQ(Buy(kCoins)["error"]["reason"], "PaymentDeclined");
    EXPECT_TRUE(Store("/sandbox-store/products", {{"country", "US"}}, false).contains("products"));
}

INSTANTIATE_TEST_SUITE_P(Engines, ServerStoreFailing, testing::Values("sqlite"), EngineName);

}  // namespace
}  // namespace pomerel::test
