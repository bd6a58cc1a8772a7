// The scripts of the sample game's demos.
#include "DemoScripts.h"

#include "world/Creatures.h"

namespace demos {

namespace {

constexpr int kTile = 16;
int Cell(int column) { return column * kTile + kTile / 2; }
int Row(int row) { return row * kTile + kTile - 1; }  // the bottom pixel row of a cell

// Until the hero's feet are at or above the row's bottom.
Step ClimbTo(int row) {
    Step s = Hold({KEY_UP}, 1, "climb to row " + std::to_string(row));
    s.done = [row](const TVarn& h) { return h.Y <= Row(row); };
    return s;
}

using Steps = std::vector<Step>;

Steps Join(std::initializer_list<Steps> parts) {
    Steps all;
    for (const Steps& p : parts) all.insert(all.end(), p.begin(), p.end());
    return all;
}

// Up in front of a lever, a socket or a teleporter, then until the hero
// stands again after walking to it and using it.
Steps Use(const std::string& what) {
    Step used = Hold({}, 2, what);
    used.done = [](const TVarn& h) { return h.Action == 0; };
    return {Hold({KEY_UP}, 2, what), used};
}

// From the start of Green Hills: a run-up and a jump through the coins.
Steps RunJumpThroughTheCoins() {
    return {WalkTo(40), WalkTo(58), Jump({KEY_RIGHT}, 14, "run-jump through the coins"), Land()};
}

// From beyond the hill: a shot at the slug across the spikes, a jump over
// them and the lever that opens the door.
Steps OverTheSpikesToTheLever() {
    return Join({{WalkTo(Cell(20)), Wait(10), Fire(), Wait(30), Jump({KEY_RIGHT}, 14, "jump over the spikes"), Land(),
                  WalkTo(Cell(27))},
                 Use("pull the lever")});
}

// Green Hills up to the ledge at the top of the pole.
DemoScript GreenHills() {
    return {"demo0", "Data/Levels/Level1.map", 2,
            Join({{Wait(40)},
                  RunJumpThroughTheCoins(),
                  {WalkTo(Cell(16))},  // over the hill and its ammunition
                  OverTheSpikesToTheLever(),
                  {
                      Wait(30),
                      WalkTo(Cell(35)),  // through the door to the pole
                      ClimbTo(5),
                      Jump({KEY_RIGHT}, 8, "jump off the pole onto the ledge"),
                      Land(),
                      WalkTo(Cell(40)),  // along the ledge and its prizes
                      Wait(40),
                  }})};
}

// Crystal Caves: the red gem, its socket, the clone and the teleporter up
// to the gallery.
DemoScript CrystalCaves() {
    return {"demo1", "Data/Levels/Level2.map", 2,
            Join({{
                      Wait(30),
                      WalkTo(Cell(10)),  // up the slopes onto the shelf with the red gem
                      Wait(10),
                      WalkTo(Cell(14)),  // down its far side
                      WalkTo(Cell(11)),  // back under it to the red socket
                  },
                  Use("put the red gem into its socket"),
                  {
                      Wait(30),
                      WalkTo(Cell(16)),  // through the door
                      Fire(),            // at the clone
                      Wait(20),
                      WalkTo(Cell(20)),
                  },
                  Use("step into the teleporter"),
                  {
                      Wait(30),
                      WalkTo(Cell(37)),  // along the gallery and its prizes, to the yellow gem
                      Wait(40),
                  }})};
}

// Green Hills to its exit, on the pogo stick part of the way.
DemoScript GreenHillsToTheExit(const TGame& game) {
    // Five hits throw the mad mushroom off; it bounces, so not every shot hits.
    Step mushroom = Fire();
    mushroom.what = "shoot the mad mushroom off the hill";
    mushroom.hitEvery = 12;
    mushroom.done = [&game](const TVarn&) {
        for (const TLevelObjectPtr& o : game.ActorList->Objects())
            if (dynamic_cast<const TMadMushroom*>(o.get())) return false;
        return true;
    };
    Step out = WalkTo(Cell(63));
    out.what = "walk out of the level";
    out.endsLevel = true;
    return {"demo2", "Data/Levels/Level1.map", 2,
            Join({{
                      Wait(20),
                      Hit(KEY_POGO, "get on the pogo stick"),
                      MoveTo(Cell(8), {KEY_JUMP}, "bounce through the coins"),
                      MoveTo(Cell(16), {}, "bounce over the hill"),
                      Hit(KEY_POGO, "put the pogo stick away"),
                      Land(),
                  },
                  OverTheSpikesToTheLever(),
                  {
                      WalkTo(Cell(38)),  // under the switch block
                      Jump({}, 12, "hit the switch block from below"),
                      Land(),
                      WalkTo(Cell(41)),  // onto the bridge it laid over the lava
                      Fire(),            // at the glorplet coming this way
                      Wait(20),
                      Fire(),
                      Wait(20),
                      Jump({KEY_RIGHT}, 12, "jump for the keg"),
                      Land(),
                      WalkTo(Cell(49)),  // onto the hill beside the mad mushroom
                      mushroom,
                      WalkTo(Cell(56)),  // over the hill to the blocks in the way
                      Fire(),
                      Wait(15),
                      Hold({KEY_JUMP}, 2, "jump"),
                      Fire({KEY_JUMP}),  // at the block above
                      Land(),
                      Wait(15),
                      out,
                  }})};
}

// Behind the high-score table, whose view stays where the level starts: the
// hero plays about in the first screen of Green Hills.
DemoScript HighScores() {
    return {"highscore", "Data/Levels/Level1.map", 2,
            Join({{Wait(60)},
                  RunJumpThroughTheCoins(),
                  {
                      WalkTo(Cell(15)),  // onto the hill and its ammunition
                      Jump({}, 12, "jump on the hill"),
                      Land(),
                      WalkTo(Cell(18)),
                      Hold({KEY_UP}, 40, "look up"),
                      Wait(30),
                      WalkTo(Cell(9)),
                      Jump({KEY_LEFT}, 12, "jump down the hill"),
                      Land(),
                      WalkTo(Cell(3)),
                      Wait(40),
                      Hit(KEY_POGO, "get on the pogo stick"),
                      MoveTo(Cell(11), {KEY_JUMP}, "bounce along"),
                      MoveTo(Cell(16), {}, "bounce onto the hill"),
                      MoveTo(Cell(6), {KEY_JUMP}, "bounce back"),
                      Hit(KEY_POGO, "put the pogo stick away"),
                      Land(),
                      Hold({KEY_DOWN}, 40, "look down"),
                      WalkTo(Cell(13)),
                      Fire(),
                      Wait(20),
                      Jump({KEY_RIGHT}, 10, "jump along the hill"),
                      Land(),
                      WalkTo(Cell(7)),
                      Wait(60),
                  }})};
}

} // namespace

std::vector<DemoScript> Scripts(const TGame& game) {
    return {GreenHills(), CrystalCaves(), GreenHillsToTheExit(game), HighScores()};
}

} // namespace demos
