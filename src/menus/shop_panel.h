#pragma once

#include "core/sliding_panel.h"

/// The shop: the wallet, and a rewarded video that adds to it.
class CShopPanel : public SlidingPanel {
public:
    static constexpr std::string_view PREFAB = "prefab/ShopPanel";
    static void build(Object& panel);

private:
    void onCreate() override;
    void _onButVideo();
    void _onVideoFinished();
    void _changeCoinValue() const;
};
