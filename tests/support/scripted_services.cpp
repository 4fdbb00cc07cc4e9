/*
 * Stands in for the advertising, account and social services, letting a test decide how each
 * operation ends. Requests that take time go through `Script::run`, which notes the operation's
 * name, picks its outcome and hands the answer to the world's timer. Sign-ins, scores and commits
 * take effect inside that answer, not when they are asked for, so overlapping requests act in the
 * order of their delays. The account also plays out save conflicts: `commit` may leave a second
 * copy in `unmerged`, and the next successful open has to settle it.
 */
#include "support/scripted_services.h"

void Script::run(const std::string& operation, const Callback<bool>& answer) {
    calls.push_back(operation);
    // Looks before it indexes: `[]` on a missing name would insert a default outcome, and
    // `otherwise` would never again be asked about that name.
    Outcome outcome = outcomes.contains(operation) ? outcomes[operation] : otherwise();
    // With one failure queued for "open", the first call fails and the second falls back on the
    // outcome above. That one is worked out first in either case, so `otherwise` may run for a
    // result that is dropped.
    if (std::deque<Outcome>& next = queued[operation]; !next.empty()) {
        outcome = next.front();
        next.pop_front();
    }
    world().after(outcome.delay, [answer, outcome] { answer(!outcome.fails); });
}

class ScriptedAds::ScriptedAd : public Ad {
public:
    ScriptedAd(ScriptedAds& network, std::string kind) : _network(network), _kind(std::move(kind)) {}

    void load(const AdRequest& request) override {
        _network.requests[_kind] = request;
        _network._script.run("load " + _kind, {this, [this](bool ok) {
                                                   // Set before the report, so that a listener that
                                                   // asks `isLoaded` at once gets the new state.
                                                   _isLoaded = ok;
                                                   onReport(ok ? AdReport::Loaded : AdReport::FailedToLoad);
                                               }});
    }

    bool isLoaded() const override { return _isLoaded || _network.claimsToBeLoaded; }

    void show() override {
        // Showing uses the ad up, whatever its outcome; it has to be loaded again.
        _isLoaded = false;
        _network._script.run("show " + _kind, {this, &ScriptedAd::_onShown});
    }

    void hide() override {}

private:
    // An interstitial reports that it closed even on a failing outcome, and a banner reports
    // nothing. Only a rewarded ad that was shown goes on to "watch".
    void _onShown(bool ok) {
        if (_kind == "interstitial")
            onReport(AdReport::Closed);
        else if (_kind == "rewarded" && !ok)
            onReport(AdReport::FailedToShow);
        else if (_kind == "rewarded")
            _network._script.run("watch", {this, &ScriptedAd::_onWatched});
    }

    // The reward is reported before the closing, and the closing comes either way.
    void _onWatched(bool toTheEnd) {
        if (toTheEnd) {
            ++_network.rewardsGiven;
            onReport(AdReport::EarnedReward);
        }
        onReport(AdReport::Closed);
    }

    ScriptedAds& _network;
    std::string _kind;
    bool _isLoaded = false;
};

std::unique_ptr<Ad> ScriptedAds::_create(std::string kind) {
    return std::make_unique<ScriptedAd>(*this, std::move(kind));
}

// Asks twice: a failing "show second" ends the matter, and "watch" is then never noted. The reward
// counter is shared with the rewarded ads.
void ScriptedAds::show(std::string_view, Callback<ShowResult> onResult) {
    _script.run("show second", [this, onResult](bool shown) {
        if (!shown)
            return onResult(ShowResult::Failed);
        _script.run("watch", [this, onResult](bool toTheEnd) {
            rewardsGiven += toTheEnd ? 1 : 0;
            onResult(toTheEnd ? ShowResult::Finished : ShowResult::Skipped);
        });
    });
}

void ScriptedAccount::authenticate(Callback<bool> answer) {
    // A failing sign-in also signs out a player who was signed in.
    _script.run("sign in", [this, answer](bool ok) { answer(signedIn = ok); });
}

void ScriptedAccount::loadScore(const std::string& boardId, Callback<const std::optional<Score>&> answer) {
    _script.run("load score", [=, this](bool ok) {
        // `signedIn` is read when the answer arrives. A board without a total gives a score of 0,
        // not an empty answer.
        answer(ok && signedIn ? std::optional(Score{userId(), totals[boardId]}) : std::nullopt);
    });
}

void ScriptedAccount::reportScore(std::int64_t value, const std::string& boardId, Callback<bool> answer) {
    _script.run("report score", [=, this](bool ok) {
        if (ok)
            totals[boardId] = value;
        answer(ok);
    });
}

void ScriptedAccount::loadAchievements(Callback<const std::vector<Achievement>&> answer) {
    // A failure gives an empty list, which the caller cannot tell from having no achievements.
    _script.run("load achievements", [this, answer](bool ok) {
        std::vector<Achievement> list;
        for (const std::string& id : ok ? achievements : std::set<std::string>())
            list.push_back({id, true});
        answer(list);
    });
}

void ScriptedAccount::openWithManualConflictResolution(std::string_view name, ConflictHandler onConflict,
                                                       MetadataAnswer answer) {
    if (!unmerged)
        return openWithAutomaticConflictResolution(name, answer);
    // Ends the conflict and opens again, so a settled conflict notes "open" twice. The choice is
    // told by its time stamp alone; any stamp but that of `unmerged` leaves `saved` in place.
    const ConflictResolver resolve = [this, answer](const SavedGameMetadata& kept) {
        if (unmerged && kept.lastModified == unmerged->metadata.lastModified)
            saved = *unmerged;
        unmerged.reset();
        openWithAutomaticConflictResolution(kept.name, answer);
    };
    _script.run("open", [this, onConflict, resolve, answer](bool ok) {
        if (!ok || !signedIn)
            return answer(std::nullopt);
        // Asked again because another request may have settled the conflict during the delay.
        if (!unmerged)
            return answer(saved.metadata);
        // The handler gets copies, since `resolve` changes both originals. The caller has no
        // answer until the handler calls `resolve`.
        onConflict(resolve, SavedGameCopy(saved), SavedGameCopy(*unmerged));
    });
}

void ScriptedAccount::openWithAutomaticConflictResolution(std::string_view, MetadataAnswer answer) {
    _script.run("open", [this, answer](bool ok) {
        if (!ok || !signedIn)
            return answer(std::nullopt);
        _resolveByPlayedTime();
        answer(saved.metadata);
    });
}

void ScriptedAccount::readData(const SavedGameMetadata&, Callback<const std::optional<std::string>&> answer) {
    _script.run("read", [this, answer](bool ok) { answer(ok && signedIn ? std::optional(saved.data) : std::nullopt); });
}

void ScriptedAccount::commit(const SavedGameMetadata& game, const std::string& data, MetadataAnswer answer) {
    _script.run("commit", [this, game, data, answer](bool ok) {
        if (!ok || !signedIn)
            return answer(std::nullopt);
        commits.push_back(data);
        const auto now = std::chrono::floor<std::chrono::milliseconds>(devices().host.now());
        SavedGameCopy copy{game, data};
        // The stamp must move on even if the clock has not: with `saved` at 1000 ms and the clock
        // at 1000, the commit gets 1001. An equal stamp would let an outdated copy pass for the
        // current one below.
        copy.metadata.lastModified = std::max(now, saved.metadata.lastModified + std::chrono::milliseconds(1));
        // Two players of the same save both open it at 1000. The first commit, at 1005, matches
        // and becomes `saved`; the second, at 1007, still carries 1000 against 1005 and becomes
        // `unmerged`. Both are answered as successes.
        if (game.lastModified == saved.metadata.lastModified)
            saved = copy;
        else
            unmerged = copy;
        answer(copy.metadata);
    });
}

void ScriptedAccount::_resolveByPlayedTime() {
    if (unmerged && unmerged->metadata.playedTime >= saved.metadata.playedTime)
        saved = *unmerged;
    unmerged.reset();
}

void ScriptedSocial::initialize(Action answer) {
    // The answer carries no result, so the caller has to ask `isInitialized`, which is set first
    // for that reason.
    _script.run("start", [this, answer](bool ok) {
        _isInitialized = ok;
        answer();
    });
}

void ScriptedSocial::logInWithReadPermissions(const std::vector<std::string>&, Answer answer) {
    _script.run("log in", [this, answer](bool ok) {
        _isLoggedIn = ok;
        answer({});
    });
}

void ScriptedSocial::_answer(const std::string& operation, const Answer& answer) {
    _script.run(operation, [answer](bool ok) {
        // The fields come with a refusal too, so their presence does not mean success.
        answer({ok ? "" : "refused", {{"name", "Ada"}, {"email", "ada@example.org"}}});
    });
}
