/*
 * Keeps best scores and achievement percentages in a file and answers the bridge calls that submit
 * or list them. One shared State, guarded by one mutex, holds the settings, the report callbacks,
 * the sign-in flag and both maps, which are read from the file at first use after configure. A
 * submission that improves on the kept value changes the map, writes the whole file and undoes the
 * change if that fails. Outcomes go to the callbacks through the scheduler.
 */
#include "Host/JavaClasses/GameServices.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <mutex>
#include <system_error>

#include "Engine/Base/Log.h"
#include "Engine/Base/Value.h"
#include "Engine/Platform/Bridge/JavaClassRegistry.h"
#include "Engine/Platform/DataFolder.h"
#include "Engine/Platform/FileUtils.h"
#include "Engine/Scene/Director.h"
#include "Engine/Scene/Scheduler.h"
#include "Host/JavaClasses/LogText.h"

namespace host {

namespace {

// These names are the file's top-level keys. With one renamed, loadLocked would take an existing
// file for damaged and move it aside.
constexpr const char* kScoresKey = "scores";
constexpr const char* kAchievementsKey = "achievements";

// The mutex guards all the other fields. Functions with Locked in their name expect the caller to
// hold it already, and std::mutex cannot be locked twice by one thread.
struct State {
    std::mutex mutex;
    GameServices::Configuration configuration;
    GameServices::Reports reports;
    bool signedIn = false;
    // True once a load was tried since the last configure, whether or not there was a file to
    // read.
    bool loaded = false;
    std::map<std::string, int> scores;
    std::map<std::string, float> achievements;
};

// Created on first use and never deleted, so calls that come while the program's static objects
// are being destroyed still find it.
State& state() {
    static State* shared = new State();
    return *shared;
}

// Refuses an empty text and control characters. The cast matters where char is signed: the bytes
// of a UTF-8 letter would be negative there and count as below 0x20.
bool isValidIdentifier(const std::string& id) {
    if (id.empty()) {
        return false;
    }
    return std::none_of(id.begin(), id.end(), [](char c) {
        const auto byte = static_cast<unsigned char>(c);
        return byte < 0x20 || byte == 0x7f;
    });
}

std::filesystem::path folderOf(const GameServices::Configuration& configuration) {
    return configuration.dataFolder.empty() ? std::filesystem::path(engine::DataFolder::getPath())
                                            : configuration.dataFolder;
}

std::filesystem::path fileOf(const GameServices::Configuration& configuration) {
    return folderOf(configuration) / GameServices::kFileName;
}

// A free name beside the file for keeping a damaged copy.
std::filesystem::path asideNameFor(const std::filesystem::path& file) {
    std::error_code error;
    // With .damaged-1 and .damaged-2 present the third round returns .damaged-3. A failing exists
    // call also answers false, which ends the search with that name.
    for (int number = 1;; ++number) {
        std::filesystem::path candidate = file;
        candidate += ".damaged-" + std::to_string(number);
        if (!std::filesystem::exists(candidate, error)) {
            return candidate;
        }
    }
}

// Reads the kept scores and achievements into the state on first use after configure, so that the data
// folder is looked for only when the game services are used; the caller holds the lock.
void loadLocked(State& shared) {
    if (shared.loaded) {
        return;
    }
    // Set before the reading, so a missing or damaged file is not tried again on each call; only
    // configure allows another load.
    shared.loaded = true;
    const std::filesystem::path file = fileOf(shared.configuration);
    std::error_code error;
    // No file simply means nothing was kept yet, which is not damage.
    if (!std::filesystem::exists(file, error)) {
        return;
    }
    const engine::ValueMap root = engine::FileUtils::getInstance()->getValueMapFromFile(file.string());
    bool damaged = false;
    auto scores = root.find(kScoresKey);
    auto achievements = root.find(kAchievementsKey);
    // Both maps must be there, even if empty, as saveLocked always writes the two. If one is
    // missing the other is still read below.
    if (scores == root.end() || scores->second.getType() != engine::Value::Type::MAP ||
        achievements == root.end() || achievements->second.getType() != engine::Value::Type::MAP) {
        damaged = true;
    }
    if (scores != root.end() && scores->second.getType() == engine::Value::Type::MAP) {
        for (const auto& [id, value] : scores->second.asValueMap()) {
            // Entries are judged one by one, so a bad one marks the file as damaged without
            // costing the good ones.
            if (value.getType() == engine::Value::Type::INTEGER && isValidIdentifier(id)) {
                shared.scores[id] = value.asInt();
            } else {
                damaged = true;
            }
        }
    }
    if (achievements != root.end() && achievements->second.getType() == engine::Value::Type::MAP) {
        for (const auto& [id, value] : achievements->second.asValueMap()) {
            const auto type = value.getType();
            const bool number = type == engine::Value::Type::INTEGER || type == engine::Value::Type::FLOAT ||
                                type == engine::Value::Type::DOUBLE;
            // A whole number counts too, so 50 is read like 50.0. NAN only fills in for an entry
            // that is no number, which the test below refuses.
            const double percent = number ? value.asDouble() : NAN;
            if (number && std::isfinite(percent) && percent >= 0.0 && percent <= 100.0 &&
                isValidIdentifier(id)) {
                shared.achievements[id] = static_cast<float>(percent);
            } else {
                damaged = true;
            }
        }
    }
    // Moving the file away keeps the next save from writing over it. The entries that could be
    // read are then only in memory until a submission saves them. If the move fails the old file
    // stays in place, and that save will target it.
    if (damaged) {
        const std::filesystem::path aside = asideNameFor(file);
        std::filesystem::rename(file, aside, error);
        engine::log("NativeService: the game-services file %s is damaged; it is kept as %s and what could be "
                    "read is used",
                    file.c_str(), error ? "(could not be moved)" : aside.c_str());
    }
}

// Writes the kept scores and achievements; true when they are safe in the folder.
bool saveLocked(const State& shared) {
    // A failure to create the folder is not looked at here; it shows in the result of the write at
    // the end.
    const std::filesystem::path file = fileOf(shared.configuration);
    std::error_code error;
    std::filesystem::create_directories(folderOf(shared.configuration), error);
    engine::ValueMap scores;
    // The file is written anew from both maps, so loadLocked must have run before, or the entries
    // kept earlier would be lost.
    for (const auto& [id, score] : shared.scores) {
        scores.emplace(id, engine::Value(score));
    }
    engine::ValueMap achievements;
    for (const auto& [id, percent] : shared.achievements) {
        achievements.emplace(id, engine::Value(static_cast<double>(percent)));
    }
    engine::ValueMap root;
    root.emplace(kScoresKey, engine::Value(std::move(scores)));
    root.emplace(kAchievementsKey, engine::Value(std::move(achievements)));
    return engine::FileUtils::getInstance()->writeValueMapToFile(root, file.string());
}

// The report goes to the scheduler in place of being called here. Callers hold the state's mutex,
// and a report called directly that asked isSignedIn, for example, would lock it a second time on
// the same thread.
void post(std::function<void()> report) {
    engine::Director::getInstance()->getScheduler()->performFunctionInMainThread(std::move(report));
}

void postSignedIn(const GameServices::Reports& reports, bool success) {
    if (reports.signedIn) {
        // The callback is copied into the posted function, which therefore does not touch the
        // shared state and is unaffected by a later setReports.
        post([report = reports.signedIn, success] { report(success); });
    }
}

void postSignedOut(const GameServices::Reports& reports, bool success) {
    if (reports.signedOut) {
        post([report = reports.signedOut, success] { report(success); });
    }
}

// The identifier is captured by copy as well, since the caller's string may be gone when the
// report runs. An unset callback means that nothing is posted.
void postOutcome(const std::function<void(const std::string&, bool)>& report, const std::string& id,
                 bool success) {
    if (report) {
        post([report, id, success] { report(id, success); });
    }
}

} // namespace

// Forgets what is in memory and signs out, but leaves the file alone; the next use reads it from
// the new folder. The report callbacks stay as they were.
void GameServices::configure(const Configuration& configuration) {
    State& shared = state();
    std::lock_guard<std::mutex> lock(shared.mutex);
    shared.configuration = configuration;
    shared.signedIn = false;
    shared.loaded = false;
    shared.scores.clear();
    shared.achievements.clear();
}

void GameServices::setReports(Reports reports) {
    State& shared = state();
    std::lock_guard<std::mutex> lock(shared.mutex);
    shared.reports = std::move(reports);
}

// The flag only appears in the log and changes nothing in the state.
void GameServices::initGameClient(bool flag) {
    engine::log("NativeService: game client started (%s)", flag ? "true" : "false");
}

bool GameServices::isSignedIn() {
    State& shared = state();
    std::lock_guard<std::mutex> lock(shared.mutex);
    return shared.signedIn;
}

// Signing in has no way to fail here, so the report is always true, and a repeated sign-in reports
// again. The flag is not written to the file, and submissions do not ask for it.
void GameServices::signIn() {
    State& shared = state();
    std::lock_guard<std::mutex> lock(shared.mutex);
    shared.signedIn = true;
    engine::log("NativeService: signed in to the local game services");
    postSignedIn(shared.reports, true);
}

void GameServices::signOut() {
    State& shared = state();
    std::lock_guard<std::mutex> lock(shared.mutex);
    shared.signedIn = false;
    engine::log("NativeService: signed out of the local game services");
    postSignedOut(shared.reports, true);
}

// Lists into the log, in the order of the identifiers, since the scores sit in a std::map. Opening
// the list may be the first use and so may read the file.
void GameServices::showLeaderboard() {
    State& shared = state();
    std::lock_guard<std::mutex> lock(shared.mutex);
    loadLocked(shared);
    engine::log("NativeService: leaderboards (%zu)", shared.scores.size());
    for (const auto& [id, score] : shared.scores) {
        engine::log("NativeService: leaderboard \"%s\" best %d", logText(id).c_str(), score);
    }
}

void GameServices::showAchievements() {
    State& shared = state();
    std::lock_guard<std::mutex> lock(shared.mutex);
    loadLocked(shared);
    engine::log("NativeService: achievements (%zu)", shared.achievements.size());
    for (const auto& [id, percent] : shared.achievements) {
        engine::log("NativeService: achievement \"%s\" %.1f%%", logText(id).c_str(),
                    static_cast<double>(percent));
    }
}

void GameServices::showGameServices() {
    engine::log("NativeService: the local game services have no screen of their own");
}

// Keeps only the highest score. With 900 kept, 850 succeeds without touching the file, and 950
// replaces it and is saved. A refused identifier is still logged and reported, with false.
void GameServices::submitScore(int score, const std::string& leaderboardId) {
    State& shared = state();
    std::lock_guard<std::mutex> lock(shared.mutex);
    loadLocked(shared);
    bool success = isValidIdentifier(leaderboardId);
    if (success) {
        auto best = shared.scores.find(leaderboardId);
        if (best == shared.scores.end() || score > best->second) {
            // Copied before the assignment below, because best points at the very element that is
            // about to be overwritten.
            const std::optional<int> previous =
                best == shared.scores.end() ? std::nullopt : std::optional<int>(best->second);
            shared.scores[leaderboardId] = score;
            // Saved before the outcome is posted, so a reported success for a new best means that
            // the write succeeded.
            success = saveLocked(shared);
            if (!success) {
                // What is not kept is not claimed: the run goes on with what the folder holds.
                if (previous) {
                    shared.scores[leaderboardId] = *previous;
                } else {
                    shared.scores.erase(leaderboardId);
                }
            }
        }
    }
    // "kept" also covers a score that did not beat the best one: the request was valid, though the
    // stored number stays.
    engine::log("NativeService: score %d for \"%s\" %s", score, logText(leaderboardId).c_str(),
                success ? "kept" : "refused");
    postOutcome(shared.reports.scoreSubmitted, leaderboardId, success);
}

void GameServices::reportAchievement(const std::string& achievementId, float percent) {
    State& shared = state();
    std::lock_guard<std::mutex> lock(shared.mutex);
    loadLocked(shared);
    // NaN must be refused before the clamp, which would let it through because its comparisons are
    // all false. Infinity may pass, as it is limited to 100.
    bool success = isValidIdentifier(achievementId) && !std::isnan(percent);
    if (success) {
        // A report of 140 is kept as 100, and a first report of -5 as 0.
        const float limited = std::clamp(percent, 0.0f, 100.0f);
        auto kept = shared.achievements.find(achievementId);
        // Progress never goes down: with 60 kept, a report of 40 succeeds but changes and saves
        // nothing.
        if (kept == shared.achievements.end() || limited > kept->second) {
            const std::optional<float> previous =
                kept == shared.achievements.end() ? std::nullopt : std::optional<float>(kept->second);
            shared.achievements[achievementId] = limited;
            success = saveLocked(shared);
            if (!success) {
                // After a failed write the map goes back to its earlier content, so that the same
                // percentage sent again is not taken for one already kept.
                if (previous) {
                    shared.achievements[achievementId] = *previous;
                } else {
                    shared.achievements.erase(achievementId);
                }
            }
        }
    }
    // Logs the percentage as it was given, before the limits, so it can differ from the kept one.
    engine::log("NativeService: achievement \"%s\" at %.1f%% %s", logText(achievementId).c_str(),
                static_cast<double>(percent), success ? "kept" : "refused");
    postOutcome(shared.reports.achievementReported, achievementId, success);
}

// Nothing means that no score is kept under this identifier, which differs from a best score of 0.
// Works signed out too.
std::optional<int> GameServices::getBestScore(const std::string& leaderboardId) {
    State& shared = state();
    std::lock_guard<std::mutex> lock(shared.mutex);
    loadLocked(shared);
    auto best = shared.scores.find(leaderboardId);
    return best == shared.scores.end() ? std::nullopt : std::optional<int>(best->second);
}

std::optional<float> GameServices::getAchievementPercent(const std::string& achievementId) {
    State& shared = state();
    std::lock_guard<std::mutex> lock(shared.mutex);
    loadLocked(shared);
    auto kept = shared.achievements.find(achievementId);
    return kept == shared.achievements.end() ? std::nullopt : std::optional<float>(kept->second);
}

// The handlers index their arguments directly and so rely on a call bringing as many as the
// signature declares. The void methods answer with an empty JavaValue.
void GameServices::registerMethods() {
    using engine::JavaValue;
    using engine::JavaValues;
    engine::JavaClassRegistry& registry = engine::JavaClassRegistry::getInstance();
    registry.registerStaticMethod(kClassPath, "initGameClient", "(Z)V", [](JavaValues& arguments) {
        initGameClient(arguments[0].asBoolean());
        return JavaValue();
    });
    registry.registerStaticMethod(kClassPath, "isGameClientSignedIn", "()Z",
                                  [](JavaValues&) { return JavaValue::ofBoolean(isSignedIn()); });
    registry.registerStaticMethod(kClassPath, "gameClientSignIn", "()V", [](JavaValues&) {
        signIn();
        return JavaValue();
    });
    registry.registerStaticMethod(kClassPath, "gameClientSignOut", "()V", [](JavaValues&) {
        signOut();
        return JavaValue();
    });
    registry.registerStaticMethod(kClassPath, "showLeaderboardUI", "()V", [](JavaValues&) {
        showLeaderboard();
        return JavaValue();
    });
    registry.registerStaticMethod(kClassPath, "showAchievementsUI", "()V", [](JavaValues&) {
        showAchievements();
        return JavaValue();
    });
    registry.registerStaticMethod(kClassPath, "showGameServiceUI", "()V", [](JavaValues&) {
        showGameServices();
        return JavaValue();
    });
    registry.registerStaticMethod(kClassPath, "submitScore", "(ILjava/lang/String;)V",
                                  [](JavaValues& arguments) {
                                      // The score comes first here, while reportAchievement takes
                                      // the identifier first; the indexes must follow the
                                      // signature strings.
                                      submitScore(arguments[0].asInt(), textOf(arguments[1]));
                                      return JavaValue();
                                  });
    registry.registerStaticMethod(kClassPath, "reportAchievement", "(Ljava/lang/String;F)V",
                                  [](JavaValues& arguments) {
                                      reportAchievement(textOf(arguments[0]), arguments[1].asFloat());
                                      return JavaValue();
                                  });
}

} // namespace host
