/*
 * Runs a world frame by frame and checks the engine's promises about scene and component life,
 * tweens, pointer input, text layout and the mark that says whether the picture changed. Each test
 * starts in an empty scene, so that what it sees comes from objects it made itself. Small
 * components report back: one writes its hooks into a journal string, one counts its updates, and
 * a test compares the result with the exact order or number expected. Input is queued on the world
 * and takes effect as frames are stepped, so how many calls are made between two steps is part of
 * what is tested.
 */
#include "core/ui.h"
#include "support/game_test.h"

namespace {

/// Writes each of its hooks into a shared journal.
struct Witness : Component {
    // The journal is held by reference and must outlive the component. The action may be left out:
    // an empty `Action` can be called and does nothing, which `onCreate` relies on.
    Witness(std::string& sharedJournal, Action whenCreated = {})
        : journal(sharedJournal), created(std::move(whenCreated)) {}

    void note(std::string_view hook) { journal += fmt::format("{}:{} ", object().name, hook); }
    void onCreate() override {
        // Noted before the action runs, because the action may destroy this very object, whose
        // name the note reads.
        note("create");
        created();
    }
    void onStart() override { note("start"); }
    void onPointerDown() override { note("down"); }
    void onPointerUp() override { note("up"); }
    void onPointerExit() override { note("exit"); }

    std::string& journal;
    Action created;
};

/// Counts its updates, and runs `during` in each.
struct Counter : Component {
    void update() override {
        ++updates;
        // Counted before `during` runs, so both counts already include this frame when the action
        // looks at them or changes the tree.
        ++*outliving;
        during();
    }

    int updates = 0;
    std::shared_ptr<int> outliving = std::make_shared<int>(); ///< The same count, for after the component has gone.
    Action during;
};

// The fixture for tests that build their own objects in an otherwise empty world.
class Engine : public GameTest {
protected:
    void SetUp() override {
        options.ads = false;
        launch();
        // A scene whose builder adds nothing. It stays registered, so a test can load it again to
        // force a change of scene.
        world().scenes["empty"] = [](Object&) {};
        world().loadScene("empty");
    }

    Object& make(std::string name = "thing") {
        // The reference is good only until the object is destroyed; tests that go on past that
        // point hold a `Handle` instead.
        return world().create(std::move(name), [](Object&) {});
    }

    /// A square unit that writes what its pointer does into the journal. Returns the pixel at its middle.
    Vec2 watched(std::string name, Vec2 place) {
        // The collider is centred on the object and one world unit wide, so a unit at (2, 3) is
        // hit from 1.5 to 2.5 across and from 2.5 to 3.5 up.
        Object& thing = make(std::move(name));
        thing.setPosition(Vec3(place, 0));
        thing.collider = {Box::around({}, {1, 1})};
        thing.add<Witness>(journal);
        return world().camera.toScreen(place);
    }

    // Queues a press and its release without stepping a frame. Several calls in a row therefore
    // all arrive within one frame, which is what the double tap and the flood need.
    void tapAt(Vec2 pixel) {
        world().input.touch(0, pixel);
        world().input.lift(0);
    }

    std::string journal;
};

TEST_F(Engine, SceneRunsCreationHooksThenTheNoticeThenStartHooks) {
    // Replaced only after `SetUp` has loaded its empty scene, so the journal holds the notice of
    // the test scene alone.
    world().sceneLoaded = [this] { journal += "loaded "; };
    world().scenes["test"] = [this](Object& scene) {
        Object& parent = scene.addChild("parent");
        parent.add<Witness>(journal);
        parent.addChild("child").add<Witness>(journal);
        Object& sleeper = parent.addChild("sleeper");
        sleeper.add<Witness>(journal);
        // Switched off after its component was added and still not created with the scene:
        // creation hooks wait until the builder has returned.
        sleeper.setActive(false);

        Object& doomed = scene.addChild("doomed");
        // The first of two components destroys their object while it is being created. The second
        // one and the child "orphan" must then get no hook at all, so "doomed:create" appears
        // once.
        doomed.add<Witness>(journal, [&doomed] { doomed.destroy(); });
        doomed.add<Witness>(journal);
        doomed.addChild("orphan").add<Witness>(journal);
    };
    world().loadScene("test");
    // Creation goes from parent to child, but starting goes from child to parent. The notice falls
    // between the two rounds.
    EXPECT_EQ(std::exchange(journal, ""), "parent:create child:create doomed:create loaded child:start parent:start ");

    // An object that was inactive when the scene loaded gets both of its hooks once it is
    // activated, not before.
    world().root().at("parent/sleeper").setActive(true);
    game->step(2);
    EXPECT_EQ(journal, "sleeper:create sleeper:start ");
}

TEST_F(Engine, DestroyedObjectIsNoneAtOnceAndItsCallbacksAndTweensDie) {
    Object& thing = make();
    const Handle<Object> child = &thing.addChild("child");
    int calls = 0;
    // Bound to `thing`, so calling it after the object has been destroyed does nothing, although
    // the test still holds the action itself.
    const Action bound(&thing, [&] { ++calls; });
    tween(thing).wait(0.1f).then([&] { thing.destroy(); });
    // Due in the same frame as the tween above that destroys the parent. It must not run even so,
    // which shows that the children's tweens die at once and not at the end of the frame.
    tween(*child).wait(0.1f).then([&] { ++calls; });

    wait(0.2);
    bound();
    EXPECT_EQ(child.get(), nullptr);
    EXPECT_EQ(calls, 0);
}

TEST_F(Engine, EveryActiveComponentUpdatesInEveryFrameWhateverTheTreeDoes) {
    const auto counted = [](std::string name) -> Counter& {
        return *world().create(std::move(name), [](Object& object) { object.add<Counter>(); }).get<Counter>();
    };
    // A component that joins an object kept across scenes wakes with the next scene.
    Object& kept = make("kept");
    kept.keepAcrossScenes();
    game->step();
    // No frame is stepped between this and the next scene, so the one update counted below comes
    // after the load.
    Counter& late = kept.add<Counter>();
    world().loadScene("empty");
    game->step();
    EXPECT_EQ(late.updates, 1);

    Counter& keeper = counted("first");
    Counter& switched = counted("second");
    Counter& doomed = counted("third");
    game->step();
    EXPECT_EQ(keeper.updates + switched.updates + doomed.updates, 3);

    switched.object().setActive(false);
    Counter& added = counted("fourth");
    game->step();
    switched.object().setActive(true);
    game->step();
    // Three frames so far. The keeper had all of them, `switched` missed the middle one, and
    // `added` came before the second and had two.
    EXPECT_EQ(keeper.updates, 3);
    EXPECT_EQ(switched.updates, 2) << "not while inactive";
    EXPECT_EQ(added.updates, 2) << "from the frame after it came";

    // What an earlier update switches off or destroys gets no update in that frame, nor after.
    const Handle<Object> third(&doomed.object());
    // Copied while the component lives, because `doomed` is a dangling reference once its object
    // is destroyed.
    const std::shared_ptr<int> doomedUpdates = doomed.outliving;
    keeper.during = [&] { third->setActive(false); };
    game->step();
    third->setActive(true);
    keeper.during = [&] {
        // The action runs in two frames. In the second the object is already gone and the handle
        // is empty, so it must be tested first.
        if (third)
            third->destroy();
    };
    game->step();
    game->step();
    // The action refers to the local handle, so it is taken away before the handle goes out of
    // scope.
    keeper.during = {};
    // The third object had its three updates before the keeper interfered. In the frame that
    // switched it off and the one that destroyed it, the keeper updated earlier, so nothing was
    // added; the keeper itself went on from 3 to 6.
    EXPECT_EQ(*doomedUpdates, 3);
    EXPECT_EQ(keeper.updates, 6);
}

TEST_F(Engine, TweenLandsExactlyAndOnTime) {
    Object& thing = make();
    tween(thing).scaleTo({0.1f, 0.7f, 1}, 0.3f).then([this] { journal += "done"; });
    // At 60 frames a second, 0.3 s is 18 frames: after 17 the tween is still running, and the next
    // one ends it.
    game->step(17);
    EXPECT_EQ(journal, "");
    game->step();
    EXPECT_EQ(journal, "done");
    // Compared exactly, not nearly: the last frame must set the target itself and not a sum of
    // rounded steps.
    EXPECT_EQ(thing.scale(), Vec3(0.1f, 0.7f, 1));
}

TEST_F(Engine, TweenReplacesItsKindUnlessThatEndsInTheSameFrame) {
    Object& thing = make();
    const auto note = [this](const char* word) { return [this, word] { journal += word; }; };
    // Its delay ends at 0.5 s, just when the second rotation finishes at 10 degrees, so neither
    // replaces the other. Half a second later it is halfway from 10 to 20, hence the 15 below.
    tween(thing).rotateTo(20, 1).delay(0.5f).ease(linear).then(note("replaced "));
    tween(thing).rotateTo(10, 0.5f).then(note("first "));
    // Plain values do not replace each other: this one ends at 0.9 s although the short one starts
    // and ends meanwhile, at 0.2 s.
    tween(thing).value(0, 1, 0.9f, {}).then(note("long-value "));
    tween(thing).value(0, 1, 0.1f, {}).delay(0.1f).then(note("short-value "));

    wait(1);
    EXPECT_NEAR(thing.angle(), 15, 0.01) << "the delayed tween starts from where the first one ended";
    // Replaces the delayed rotation, which still had half a second to go. That is why "replaced"
    // never reaches the journal.
    tween(thing).rotateTo(0, 0.1f).then(note("last"));
    wait(1);
    EXPECT_EQ(journal, "short-value first long-value last");
    EXPECT_EQ(thing.angle(), 0);
}

TEST_F(Engine, TweensWaitWhileInactiveOrPausedAndAStallCostsLittle) {
    Object& thing = make();
    tween(thing).moveYTo(1, 1).ease(linear);
    thing.setActive(false);
    wait(2);
    thing.setActive(true);
    world().timeScale = 0;
    wait(2);
    EXPECT_EQ(thing.position().y, 0);

    world().timeScale = 1;
    // A step of an hour is cut to the longest frame allowed. The tween moves one unit in one
    // second at an even pace, so the height equals the time that was let through.
    world().step(3600);
    EXPECT_FLOAT_EQ(thing.position().y, World::MAX_FRAME_TIME);
}

TEST_F(Engine, OnlyTheFrontColliderGetsOnlyTheFirstFinger) {
    // The smaller depth is in front. The front box covers 3 to 5 across and the back one 3.5 to
    // 5.5, so x = 4 lies on both and x = 5.3 only on the back one.
    for (const auto& [name, place] : {std::pair("front", Vec3(4, 3, -1)), std::pair("back", Vec3(4.5f, 3, 0))}) {
        Object& thing = make(name);
        thing.setPosition(place);
        thing.collider = {Box::around({}, {2, 2})};
        thing.add<Witness>(journal);
    }
    const Vec2 onBoth = world().camera.toScreen(Vec2(4, 3));
    const Vec2 onBack = world().camera.toScreen(Vec2(5.3f, 3));

    world().input.touch(0, onBoth);
    lift(0);
    EXPECT_EQ(std::exchange(journal, ""), "front:down front:up ") << "within one frame";

    touch(0, onBoth);
    touch(1, onBack);
    lift(1);
    touch(0, onBack);
    lift(0);
    // The second finger leaves no mark. The first slides off the front object, which gets its
    // exit, and the release goes to what is under the finger then, although that was never
    // pressed.
    EXPECT_EQ(std::exchange(journal, ""), "front:down front:exit back:up ");

    touch(0, onBack);
    // A cancelled touch ends in an exit without a release, so it cannot count as a tap.
    world().input.cancel(0);
    game->step();
    EXPECT_EQ(journal, "back:down back:exit ");
}

TEST_F(Engine, TapsAtHumanSpeedAllArriveTwoFingersIncluded) {
    const Vec2 left = watched("left", {2, 3});
    const Vec2 right = watched("right", {6, 3});
    const Vec2 between(world().camera.toScreen(Vec2(4, 1)));
    // Run at the usual frame time and at the longest one, where far fewer frames are there to take
    // the same taps.
    for (const float frameTime : {Driver::FRAME_TIME, World::MAX_FRAME_TIME}) {
        SCOPED_TRACE(frameTime);
        const auto frames = [&](double seconds) {
            // The small allowance keeps rounding in the sum from adding one frame too many.
            for (double done = 0; done < seconds - 1e-4; done += frameTime)
                world().step(frameTime);
        };
        for (int i = 0; i < 5; ++i) {
            tapAt(i % 2 == 0 ? left : right);
            frames(0.15);
        }
        // An exit comes only with the next press elsewhere, not with the release. So the last tap
        // shows none here, and "left:exit" opens the next journal.
        EXPECT_EQ(std::exchange(journal, ""), "left:down left:up left:exit right:down right:up right:exit left:down "
                                              "left:up left:exit right:down right:up right:exit left:down left:up ")
            << "five taps, one every 0.15 s";

        tapAt(right);
        tapAt(left);
        frames(0.3);
        EXPECT_EQ(std::exchange(journal, ""), "left:exit right:down right:up right:exit left:down left:up ")
            << "a double tap within one frame";

        world().input.touch(0, between);
        world().input.touch(1, between + Vec2(50, 0));
        frames(0.1);
        world().input.touch(1, between + Vec2(150, 0));
        frames(0.1);
        world().input.lift(1);
        world().input.lift(0);
        tapAt(right);
        frames(0.3);
        EXPECT_EQ(std::exchange(journal, ""), "left:exit right:down right:up ")
            << "a pinch, and a tap as soon as both fingers have left";
        // A tap on empty ground makes the right unit's exit happen now, so that the next round
        // starts with the pointer on nothing, as the first did.
        world().input.touch(0, between);
        world().input.lift(0);
        frames(0.1);
        journal.clear();
    }
}

TEST_F(Engine, AFloodOfTapsIsTakenForAMomentAndThenLetGo) {
    const Vec2 spot = watched("thing", {4, 3});
    for (int i = 0; i < 101; ++i)
        tapAt(spot);
    wait(0.3);
    // Idle means that no input is still queued; the two seconds that follow confirm that none
    // trickles out late.
    EXPECT_TRUE(world().input.isIdle());
    const std::string flood = std::exchange(journal, "");
    wait(2);
    EXPECT_EQ(journal, "") << "nothing of the flood is left";

    const auto times = [&](std::string_view word) {
        int found = 0;
        for (std::size_t at = flood.find(word); at != std::string::npos; at = flood.find(word, at + 1))
            ++found;
        return found;
    };
    // Some taps must come through and most must be dropped, but how many depends on timing, so
    // only limits are checked. Presses and releases must match whatever was dropped.
    EXPECT_GE(times("down"), 3);
    EXPECT_LE(times("down"), 10);
    EXPECT_EQ(times("down"), times("up")) << flood;

    tapAt(spot);
    game->step();
    EXPECT_EQ(journal, "thing:down thing:up ") << "the next tap comes through at once";
}

TEST_F(Engine, AReleaseFollowsItsPressThroughAFloodAndAPressLetGoBringsNoRelease) {
    const Vec2 held = watched("held", {2, 3});
    const Vec2 other = watched("other", {6, 3});
    touch(0, held);
    for (int i = 0; i < 60; ++i) {
        world().input.touch(1, other);
        world().input.lift(1);
    }
    // Queued behind sixty taps of the other finger, this release must still reach the object that
    // was pressed. The press that follows it is dropped with the flood.
    world().input.lift(0);
    world().input.touch(0, other);
    wait(0.3);
    EXPECT_EQ(std::exchange(journal, ""), "held:down held:up ") << "the second finger presses nothing";

    // Moves the finger whose press was dropped. Without a press there is nothing to leave or
    // release, so neither the moves nor the lift may write anything.
    for (const float x : {100.0f, 300.0f})
        touch(0, other + Vec2(x, 0));
    lift(0);
    EXPECT_EQ(journal, "") << "the finger whose press was let go is let go whole";
    EXPECT_TRUE(world().input.isIdle());
    tapAt(other);
    game->step();
    // The exit of the object pressed first was still owed and comes with the next press that
    // counts.
    EXPECT_EQ(journal, "held:exit other:down other:up ");
}

TEST_F(Engine, TextWrapsThenShrinksToFitItsBox) {
    Text& words = ui::addText(make(), {2, 0.6f}, 24);
    words.setWords("TWO SHORT LINES OF TEXT");
    EXPECT_EQ(words.layout()->lines, (std::vector<std::string>{"TWO SHORT", "LINES OF TEXT"}));
    EXPECT_EQ(words.layout()->fontSize, 24);

    // One word too wide that offers no place to break, and four lines, one of them empty, that are
    // too high. Wrapping helps neither, so the font must shrink. The box of 2 by 0.6 units is 200
    // by 60 in the layout's measure.
    for (const char* tooMuch : {"UNBREAKABLEWORDTHATGOESONANDON", "A\nB\n\nC"}) {
        words.setWords(tooMuch);
        EXPECT_LT(words.layout()->fontSize, 24);
        EXPECT_LE(words.layout()->size.x, 200);
        EXPECT_LE(words.layout()->size.y, 60);
    }
}

TEST_F(Engine, DrawListChangesOnlyWhenThePictureDoes) {
    startBoard("classic");
    DrawList before;
    DrawList after;
    int changes = 0;
    for (int frame = 0; frame <= 180; ++frame) {
        game->step();
        after.collect(world().root(), world().camera);
        // The first frame has only an empty list to compare with and is not counted. The 180 that
        // remain make three seconds.
        changes += frame > 0 && after != before ? 1 : 0;
        std::swap(before, after);
    }
    EXPECT_GE(changes, 3) << "the clocks tick";
    EXPECT_LE(changes, 6);
}

TEST_F(Engine, EveryKindOfChangeThatCanBeSeenMarksThePicture) {
    Object& thing = ui::picture(make("thing"), "picture", "ui/coin", {4, 3});
    Text& words = ui::addText(thing.addChild("words"), {2, 1}, 24);
    words.setWords("WORDS");
    Object& hidden = thing.addChild("hidden");
    hidden.setActive(false);
    Object& lost = thing.addChild("lost");
    const Sprite* other = world().loadSprite("sprites/ui/but_audio_off");

    // Run in this order, each on what the ones before left: the text goes onto the object just
    // activated, and "new" must exist before it is exchanged. Some, such as adding an empty child,
    // draw nothing new and still must mark the picture, since a needless mark is harmless and a
    // missed one is not.
    const std::vector<std::pair<const char*, std::function<void()>>> changes{
        {"position", [&] { thing.setPosition(thing.position() + Vec3(0.01f, 0, 0)); }},
        {"depth", [&] { thing.setDepth(thing.position().z - 1); }},
        {"world position",
         [&] {
             thing.setWorldPosition({1, 2, 3});
         }},
        {"scale",
         [&] {
             thing.setScale({1, 0.5f, 1});
         }},
        {"angle", [&] { thing.setAngle(3); }},
        {"alpha", [&] { thing.setAlpha(0.5f); }},
        {"sprite", [&] { thing.renderer()->setSprite(other); }},
        {"sprite colour",
         [&] {
             thing.renderer()->setColor({1, 0, 1, 1});
         }},
        {"material", [&] { thing.renderer()->setMaterial(Material::Saturation); }},
        {"stretch", [&] { thing.renderer()->setStretch(Vec2(2, 1)); }},
        {"no renderer", [&] { thing.removeRenderer(); }},
        {"renderer again", [&] { thing.setRenderer(SpriteRenderer(other)); }},
        {"words", [&] { words.setWords("OTHER WORDS"); }},
        {"font", [&] { words.setFont("fonts/other"); }},
        {"font size", [&] { words.setFontSize(20); }},
        {"text box",
         [&] {
             words.setBox({1, 100});
         }},
        {"alignment", [&] { words.setAlign(Align::Left); }},
        {"text colour", [&] { words.setColor(words.color().withAlpha(0.5f)); }},
        {"outline",
         [&] {
             words.setOutline(Color{0, 0, 0, 1});
         }},
        {"shadow",
         [&] {
             words.setShadow(Color{0, 0, 0, 1});
         }},
        {"activation", [&] { hidden.setActive(true); }},
        {"text added", [&] { hidden.setText({}).setWords("MORE"); }},
        {"deactivation", [&] { hidden.setActive(false); }},
        {"child added", [&] { thing.addChild("new"); }},
        {"child destroyed", [&] { lost.destroy(); }},
        {"one child for another",
         [&] {
             // The number of children is the same afterwards, so counting them would not reveal
             // this change.
             thing.at("new").destroy();
             thing.addChild("newer");
         }},
        {"a tween", [&] { tween(thing).fadeTo(1, 0.01f); }},
        {"camera", [&] { world().camera.centre.x += 0.5f; }},
        {"screen", [&] { world().camera.screenSize.x += 1; }},
    };
    game->step();
    EXPECT_TRUE(world().pictureHasChanged()) << "a new tree";
    for (const auto& [name, change] : changes) {
        game->step();
        // Asking also clears the mark, so the answer tells only of what happened since the last
        // question.
        EXPECT_FALSE(world().pictureHasChanged()) << "before " << name;
        change();
        // A tween changes nothing until a frame runs. At 0.01 s it is shorter than a frame, so it
        // also ends in this one and leaves the next check undisturbed.
        if (std::string_view(name) == "a tween")
            game->step();
        EXPECT_TRUE(world().pictureHasChanged()) << name;
    }

    // Whatever sets what is already so, as a clock does every frame, marks nothing.
    game->step();
    // Asked only to clear the mark; the answer does not matter.
    world().pictureHasChanged();
    thing.setPosition(thing.position());
    thing.setAlpha(thing.alpha());
    thing.renderer()->setSprite(other);
    words.setWords("OTHER WORDS");
    words.setShadow(Color{0, 0, 0, 1});
    hidden.setActive(false);
    EXPECT_FALSE(world().pictureHasChanged());
}

TEST_F(Engine, MissingResourceIsReportedOnceAndDrawsNothing) {
    expectsErrors = true;
    ui::picture(make(), "a", "nowhere");
    ui::button(make(), "b", "nowhere", {}, 1);
    world().instantiate("prefab/Nothing");
    game->draw();
    // Two errors for three requests: the picture and the button share one missing sprite, reported
    // once, and the prefab is the other.
    EXPECT_EQ(game->log().errors().size(), 2U);
}

} // namespace
