#pragma once

#include <cmath>
#include <deque>

#include "app/application.h"

/// How the scripted services answer, by the name of the operation, and what they have been asked.
struct Script {
    struct Outcome {
        bool fails = false;
        float delay = 0; ///< Seconds; infinite for no answer at all.
    };
    static constexpr Outcome FAILS{true, 0};
    static constexpr Outcome STALLS{false, INFINITY};

    std::map<std::string, Outcome> outcomes;
    /// Taken first, one a call, before `outcomes`.
    std::map<std::string, std::deque<Outcome>> queued;
    /// Decides for the operations that `outcomes` leaves out.
    std::function<Outcome()> otherwise = [] { return Outcome(); };
    std::vector<std::string> calls;

    /// Notes the call, and later tells `answer` whether it has succeeded.
    void run(const std::string& operation, const Callback<bool>& answer);
    int count(std::string_view operation) const { return static_cast<int>(std::ranges::count(calls, operation)); }
};

/// Operations: "load KIND" and "show KIND" for a banner, an interstitial and a rewarded ad, "show second", and
/// "watch", which fails for a player who leaves a video early.
class ScriptedAds : public AdsSdk, public RewardNetSdk {
public:
    explicit ScriptedAds(Script& script) : _script(script) {}

    bool secondIsReady = false;
    bool claimsToBeLoaded = false;
    int rewardsGiven = 0;
    std::map<std::string, AdRequest> requests; ///< The latest of each kind.

    std::unique_ptr<Ad> createBanner(const std::string&, AdsBannerPosition) override { return _create("banner"); }
    std::unique_ptr<Ad> createInterstitial(const std::string&) override { return _create("interstitial"); }
    std::unique_ptr<Ad> createRewarded(const std::string&) override { return _create("rewarded"); }

    bool isSupported() const override { return true; }
    void initialize(std::string_view, bool) override {}
    bool isReady(std::string_view) const override { return secondIsReady; }
    void show(std::string_view, Callback<ShowResult> onResult) override;

private:
    class ScriptedAd;
    std::unique_ptr<Ad> _create(std::string kind);

    Script& _script;
};

/// Operations: "sign in", "open", "read", "commit", "load score", "report score" and "load achievements".
/// Like the real service, its saved game keeps every commit, stamped with the service's own clock when it arrives,
/// and fails every request that answers while the player is signed out. A commit made on a copy that has changed
/// since it was opened conflicts with the copy that changed it.
class ScriptedAccount : public GameServicesSdk {
public:
    explicit ScriptedAccount(Script& script) : _script(script) {}

    bool signedIn = false;
    std::string address;
    SavedGameCopy saved;
    std::optional<SavedGameCopy> unmerged; ///< Conflicts with `saved` until one of them is chosen.
    std::vector<std::string> commits;      ///< The data of every commit that has arrived, in order.
    std::map<std::string, std::int64_t> totals;
    std::set<std::string> achievements;

    void activate(const Configuration&) override {}
    void authenticate(Callback<bool> answer) override;
    bool isSignedIn() const override { return signedIn; }
    std::string userId() const override { return "tester"; }
    std::string email() const override { return address; }

    void loadScore(const std::string& boardId, Callback<const std::optional<Score>&> answer) override;
    void reportScore(std::int64_t value, const std::string& boardId, Callback<bool> answer) override;
    void showLeaderboards() override {}
    void reportProgress(std::string_view id, double, Callback<bool>) override { achievements.emplace(id); }
    void loadAchievements(Callback<const std::vector<Achievement>&> answer) override;
    void showAchievements() override {}

    void openWithManualConflictResolution(std::string_view name, ConflictHandler onConflict,
                                          MetadataAnswer answer) override;
    void openWithAutomaticConflictResolution(std::string_view name, MetadataAnswer answer) override;
    void readData(const SavedGameMetadata&, Callback<const std::optional<std::string>&> answer) override;
    void commit(const SavedGameMetadata& game, const std::string& data, MetadataAnswer answer) override;

private:
    /// Keeps the copy with the longest played time, and of two equal ones the later.
    void _resolveByPlayedTime();

    Script& _script;
};

/// Operations: "start", "log in", "query", "share" and "invite".
class ScriptedSocial : public SocialSdk {
public:
    explicit ScriptedSocial(Script& script) : _script(script) {}

    std::vector<std::string> grants{"public_profile", "email"};

    bool isInitialized() const override { return _isInitialized; }
    void initialize(Action answer) override;
    void activateApp() override {}
    bool isLoggedIn() const override { return _isLoggedIn; }
    void logInWithReadPermissions(const std::vector<std::string>&, Answer answer) override;
    std::vector<std::string> grantedPermissions() const override { return grants; }
    void query(const std::string&, Answer answer) override { _answer("query", answer); }
    void shareLink(const std::string&, Answer answer) override { _answer("share", answer); }
    void appRequest(const std::string&, Answer answer) override { _answer("invite", answer); }

private:
    void _answer(const std::string& operation, const Answer& answer);

    Script& _script;
    bool _isInitialized = false;
    bool _isLoggedIn = false;
};

/// Doubles of all four services, following one script.
struct ScriptedServices {
    Script script;
    ScriptedAds ads{script};
    ScriptedAccount account{script};
    ScriptedSocial social{script};

    OnlineServices all() { return {ads, ads, account, social}; }
};
