#pragma once

#include <string_view>

#include "engine/handle.h"

/// A second network for rewarded videos, asked when the first has none.
class RewardNetSdk {
public:
    enum class ShowResult { Finished, Skipped, Failed };

    virtual ~RewardNetSdk() = default;

    virtual bool isSupported() const = 0;
    virtual void initialize(std::string_view gameId, bool testMode) = 0;
    virtual bool isReady(std::string_view placement) const = 0;
    /// Answers once, in a later frame, on the main thread.
    virtual void show(std::string_view placement, Callback<ShowResult> onResult) = 0;
};
