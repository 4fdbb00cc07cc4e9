#pragma once

#include "engine/object.h"

/// The choice between the mahjong game and the memory game.
class CModeMenu : public Component {
public:
    static void buildScene(Object& scene);

private:
    void onStart() override;
    void _onExit() const;
    void _onClassic() const;
    void _onMemory() const;
};
