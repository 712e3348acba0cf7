/*
 * Holds the database schema as two ordered lists of SQL steps, one for SQLite and one for
 * PostgreSQL, which build the same tables with the same columns. A step's place in its list,
 * counted from 1, is its version; PostgresStorage::Migrate records that number and runs only the
 * versions not yet recorded. So a step that has run on some database must not be edited, moved or
 * removed: the change would not reach that database, or the numbers would no longer match. Changes
 * go at the end, as a new step in both lists.
 */
#include "storage/Schema.h"

namespace pomerel::server {

// The SQLite list. INTEGER holds up to 64 bits here, so ids, counters and flags share one type.
// AUTOINCREMENT keeps the id of a deleted account from being given out again. applied_at and
// bought_at are numbers, as they are compared or sorted as times, while the other times are text.
// The primary keys also carry rules of the storage: (user_id, request_id) allows one answer for
// each request, (user_id, level, proven) keeps proven and unproven records apart, and
// transaction_id alone makes a receipt count once.
const std::vector<const char*>& Schema::SqliteSteps() {
    // Step 2 by example: a list [3, 1, 0] has values above 0 at keys 0 and 1, so the highest key
    // is 1 and the level becomes 2 + 1 = 3, unless it is already higher. Without a won level
    // COALESCE gives -1, so the formula yields 1 and the old level stays. Winning level 2001 (key
    // 2000) would give 2002, which MIN cuts to 2001. MIN and MAX with two arguments compare values
    // in SQLite, while MAX(item.key) with one is the aggregate over the rows.
    static const std::vector<const char*> steps = {
        R"(CREATE TABLE accounts (
            user_id INTEGER PRIMARY KEY AUTOINCREMENT,
            social_id TEXT NOT NULL UNIQUE,
            name TEXT NOT NULL,
            is_admin INTEGER NOT NULL DEFAULT 0,
            level INTEGER NOT NULL, coin INTEGER NOT NULL, chest_used INTEGER NOT NULL,
            boost_rocket INTEGER NOT NULL, boost_bomb INTEGER NOT NULL, boost_rainbow INTEGER NOT NULL,
            action_hammer INTEGER NOT NULL, action_rocket_h INTEGER NOT NULL,
            action_rocket_v INTEGER NOT NULL, action_shuffle INTEGER NOT NULL,
            stage_md5 TEXT NOT NULL DEFAULT '',
            created_at TEXT NOT NULL, last_sync TEXT NOT NULL);
        CREATE TABLE stage_records (
            user_id INTEGER PRIMARY KEY REFERENCES accounts(user_id),
            record TEXT NOT NULL);
        CREATE TABLE applied_requests (
            user_id INTEGER NOT NULL REFERENCES accounts(user_id),
            request_id TEXT NOT NULL,
            payload_hash TEXT NOT NULL,
            answer TEXT NOT NULL,
            applied_at INTEGER NOT NULL,
            PRIMARY KEY (user_id, request_id));
        CREATE INDEX applied_requests_by_time ON applied_requests(applied_at);
        CREATE TABLE levels (
            level INTEGER PRIMARY KEY,
            body TEXT NOT NULL,
            list_entry TEXT NOT NULL,
            saved_by INTEGER NOT NULL,
            saved_at TEXT NOT NULL);
        CREATE TABLE push_registrations (
            pushwire_id TEXT PRIMARY KEY,
            device_id TEXT NOT NULL, token TEXT NOT NULL, bundle_id TEXT NOT NULL, device_os TEXT NOT NULL,
            updated_at TEXT NOT NULL);
        CREATE TABLE play_logs (
            id INTEGER PRIMARY KEY AUTOINCREMENT,
            received_at TEXT NOT NULL,
            device_id TEXT NOT NULL, bundle_id TEXT NOT NULL, app_version TEXT NOT NULL, ab_group TEXT NOT NULL,
            stage INTEGER NOT NULL, score INTEGER NOT NULL, moved INTEGER NOT NULL, move_left INTEGER NOT NULL,
            extra_move INTEGER NOT NULL, boost_rocket INTEGER NOT NULL, boost_bomb INTEGER NOT NULL,
            boost_rainbow INTEGER NOT NULL, action_hammer INTEGER NOT NULL, action_rocket_h INTEGER NOT NULL,
            action_rocket_v INTEGER NOT NULL, action_shuffle INTEGER NOT NULL, is_win INTEGER NOT NULL,
            win_count INTEGER NOT NULL);)",
        // 2: the level follows the records.  Stage uploads used to leave the level where login put
        // it; an account whose records show a level won gets one past the highest of them (at most
        // 2001, never lower than it is).  json_each over the record's three lists: an element's key
        // is its position, so the won level is key + 1 and the level to open key + 2.
        R"(UPDATE accounts SET level = MIN(2001, MAX(level, 2 + COALESCE((
            SELECT MAX(item.key) FROM stage_records AS r, json_each(r.record) AS list,
                json_each(list.value) AS item
            WHERE r.user_id = accounts.user_id AND list.type = 'array' AND item.value > 0), -1)))
        WHERE user_id IN (SELECT user_id FROM stage_records);)",
        // 3: the best uploaded record of each level, proven by a replay or kept apart as unproven.
        R"(CREATE TABLE stage_proofs (
            user_id INTEGER NOT NULL REFERENCES accounts(user_id),
            level INTEGER NOT NULL,
            proven INTEGER NOT NULL,
            score INTEGER NOT NULL,
            stars INTEGER NOT NULL,
            replay TEXT NOT NULL,
            saved_at TEXT NOT NULL,
            PRIMARY KEY (user_id, level, proven));)",
        // 4: the store.  The sandbox store's books (what it sold, and whether the game has completed
        // each purchase), and the game's record of every receipt it was shown, so one counts once.
        R"(CREATE TABLE sandbox_store_purchases (
            transaction_id TEXT PRIMARY KEY,
            buyer TEXT NOT NULL,
            product_id TEXT NOT NULL,
            consumable INTEGER NOT NULL,
            receipt TEXT NOT NULL,
            finished INTEGER NOT NULL,
            bought_at INTEGER NOT NULL);
        CREATE INDEX sandbox_store_purchases_by_buyer ON sandbox_store_purchases(buyer);
        CREATE TABLE store_receipts (
            transaction_id TEXT PRIMARY KEY,
            product_id TEXT NOT NULL,
            owner TEXT NOT NULL,
            checked_at TEXT NOT NULL);)",
        // 5: the game's analytics records, and the leaderboard scores and achievements of accounts.
        R"(CREATE TABLE analytics_events (
            install_id TEXT NOT NULL,
            seq INTEGER NOT NULL,
            kind TEXT NOT NULL,
            name TEXT NOT NULL,
            logged_at TEXT NOT NULL,
            params TEXT NOT NULL,
            level INTEGER NOT NULL,
            item TEXT NOT NULL,
            value INTEGER NOT NULL,
            bundle_id TEXT NOT NULL, app_version TEXT NOT NULL,
            received_at TEXT NOT NULL,
            PRIMARY KEY (install_id, seq));
        CREATE INDEX analytics_events_by_level ON analytics_events(level, name);
        CREATE INDEX play_logs_by_stage ON play_logs(stage);
        CREATE TABLE game_scores (
            user_id INTEGER NOT NULL REFERENCES accounts(user_id),
            leaderboard_id TEXT NOT NULL,
            score INTEGER NOT NULL,
            updated_at TEXT NOT NULL,
            PRIMARY KEY (user_id, leaderboard_id));
        CREATE INDEX game_scores_by_rank ON game_scores(leaderboard_id, score);
        CREATE TABLE game_achievements (
            user_id INTEGER NOT NULL REFERENCES accounts(user_id),
            achievement_id TEXT NOT NULL,
            progress INTEGER NOT NULL,
            updated_at TEXT NOT NULL,
            PRIMARY KEY (user_id, achievement_id));)",
    };
    // The list is built on the first call and lives until the program ends, so callers may keep
    // the reference. It stores pointers to string literals, which need no owner.
    return steps;
}

// The PostgreSQL list, step for step the twin of the SQLite one. INTEGER has only 32 bits here, so
// account ids, totals, scores and numeric times are BIGINT, matching the int64_t values the
// storage binds. Flags, the level numbers of levels and stage_proofs, and achievement progress
// stay INTEGER, and a value above 2147483647 is refused there with an error. Columns that refer to
// accounts(user_id) use its type, BIGINT. The ON CONFLICT clauses in PostgresStorage.cpp name
// these primary and unique keys, so a key cannot change without them.
const std::vector<const char*>& Schema::PostgresSteps() {
    // Step 2 by the same example: [3, 1, 0] has values above 0 at positions 1 and 2, so won.level
    // is 2 and the account goes to 3. The CASE is needed because jsonb_array_elements_text fails
    // on a value that is not an array, and a WHERE condition is not sure to be tested first; an
    // empty array simply gives no rows. An account without a won level has no row in won, so the
    // UPDATE passes it by and no COALESCE is needed.
    static const std::vector<const char*> steps = {
        R"(CREATE TABLE accounts (
            user_id BIGINT GENERATED BY DEFAULT AS IDENTITY PRIMARY KEY,
            social_id TEXT NOT NULL UNIQUE,
            name TEXT NOT NULL,
            is_admin INTEGER NOT NULL DEFAULT 0,
            level BIGINT NOT NULL, coin BIGINT NOT NULL, chest_used BIGINT NOT NULL,
            boost_rocket BIGINT NOT NULL, boost_bomb BIGINT NOT NULL, boost_rainbow BIGINT NOT NULL,
            action_hammer BIGINT NOT NULL, action_rocket_h BIGINT NOT NULL,
            action_rocket_v BIGINT NOT NULL, action_shuffle BIGINT NOT NULL,
            stage_md5 TEXT NOT NULL DEFAULT '',
            created_at TEXT NOT NULL, last_sync TEXT NOT NULL);
        CREATE TABLE stage_records (
            user_id BIGINT PRIMARY KEY REFERENCES accounts(user_id),
            record TEXT NOT NULL);
        CREATE TABLE applied_requests (
            user_id BIGINT NOT NULL REFERENCES accounts(user_id),
            request_id TEXT NOT NULL,
            payload_hash TEXT NOT NULL,
            answer TEXT NOT NULL,
            applied_at BIGINT NOT NULL,
            PRIMARY KEY (user_id, request_id));
        CREATE INDEX applied_requests_by_time ON applied_requests(applied_at);
        CREATE TABLE levels (
            level INTEGER PRIMARY KEY,
            body TEXT NOT NULL,
            list_entry TEXT NOT NULL,
            saved_by BIGINT NOT NULL,
            saved_at TEXT NOT NULL);
        CREATE TABLE push_registrations (
            pushwire_id TEXT PRIMARY KEY,
            device_id TEXT NOT NULL, token TEXT NOT NULL, bundle_id TEXT NOT NULL, device_os TEXT NOT NULL,
            updated_at TEXT NOT NULL);
        CREATE TABLE play_logs (
            id BIGINT GENERATED BY DEFAULT AS IDENTITY PRIMARY KEY,
            received_at TEXT NOT NULL,
            device_id TEXT NOT NULL, bundle_id TEXT NOT NULL, app_version TEXT NOT NULL, ab_group TEXT NOT NULL,
            stage BIGINT NOT NULL, score BIGINT NOT NULL, moved BIGINT NOT NULL, move_left BIGINT NOT NULL,
            extra_move BIGINT NOT NULL, boost_rocket BIGINT NOT NULL, boost_bomb BIGINT NOT NULL,
            boost_rainbow BIGINT NOT NULL, action_hammer BIGINT NOT NULL, action_rocket_h BIGINT NOT NULL,
            action_rocket_v BIGINT NOT NULL, action_shuffle BIGINT NOT NULL, is_win BIGINT NOT NULL,
            win_count BIGINT NOT NULL);)",
        // 2: the level follows the records (as step 2 of SQLite); positions count from 1 here.
        R"(UPDATE accounts AS a SET level = LEAST(2001, GREATEST(a.level, won.level + 1))
        FROM (SELECT r.user_id, MAX(item.position) AS level
              FROM stage_records AS r, jsonb_each(r.record::jsonb) AS list,
                   jsonb_array_elements_text(CASE WHEN jsonb_typeof(list.value) = 'array'
                                                  THEN list.value ELSE '[]'::jsonb END)
                       WITH ORDINALITY AS item(value, position)
              WHERE item.value::bigint > 0
              GROUP BY r.user_id) AS won
        WHERE a.user_id = won.user_id;)",
        // 3: the best uploaded record of each level, proven by a replay or kept apart as unproven.
        R"(CREATE TABLE stage_proofs (
            user_id BIGINT NOT NULL REFERENCES accounts(user_id),
            level INTEGER NOT NULL,
            proven INTEGER NOT NULL,
            score BIGINT NOT NULL,
            stars INTEGER NOT NULL,
            replay TEXT NOT NULL,
            saved_at TEXT NOT NULL,
            PRIMARY KEY (user_id, level, proven));)",
        // 4: the store.  The sandbox store's books (what it sold, and whether the game has completed
        // each purchase), and the game's record of every receipt it was shown, so one counts once.
        R"(CREATE TABLE sandbox_store_purchases (
            transaction_id TEXT PRIMARY KEY,
            buyer TEXT NOT NULL,
            product_id TEXT NOT NULL,
            consumable INTEGER NOT NULL,
            receipt TEXT NOT NULL,
            finished INTEGER NOT NULL,
            bought_at BIGINT NOT NULL);
        CREATE INDEX sandbox_store_purchases_by_buyer ON sandbox_store_purchases(buyer);
        CREATE TABLE store_receipts (
            transaction_id TEXT PRIMARY KEY,
            product_id TEXT NOT NULL,
            owner TEXT NOT NULL,
            checked_at TEXT NOT NULL);)",
        // 5: the game's analytics records, and the leaderboard scores and achievements of accounts.
        R"(CREATE TABLE analytics_events (
            install_id TEXT NOT NULL,
            seq BIGINT NOT NULL,
            kind TEXT NOT NULL,
            name TEXT NOT NULL,
            logged_at TEXT NOT NULL,
            params TEXT NOT NULL,
            level BIGINT NOT NULL,
            item TEXT NOT NULL,
            value BIGINT NOT NULL,
            bundle_id TEXT NOT NULL, app_version TEXT NOT NULL,
            received_at TEXT NOT NULL,
            PRIMARY KEY (install_id, seq));
        CREATE INDEX analytics_events_by_level ON analytics_events(level, name);
        CREATE INDEX play_logs_by_stage ON play_logs(stage);
        CREATE TABLE game_scores (
            user_id BIGINT NOT NULL REFERENCES accounts(user_id),
            leaderboard_id TEXT NOT NULL,
            score BIGINT NOT NULL,
            updated_at TEXT NOT NULL,
            PRIMARY KEY (user_id, leaderboard_id));
        CREATE INDEX game_scores_by_rank ON game_scores(leaderboard_id, score);
        CREATE TABLE game_achievements (
            user_id BIGINT NOT NULL REFERENCES accounts(user_id),
            achievement_id TEXT NOT NULL,
            progress INTEGER NOT NULL,
            updated_at TEXT NOT NULL,
            PRIMARY KEY (user_id, achievement_id));)",
    };
    // Migrate takes the size of this list as the newest version: five steps mean versions 1 to 5.
    // A sixth step added at the end is picked up at the next start, and a database that already
    // has the first five runs just that one.
    return steps;
}

}  // namespace pomerel::server
