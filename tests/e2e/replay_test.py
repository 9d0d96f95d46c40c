# The kept victory replay played in a real X window: `pinefall --replay
# tests/replays/victory.replay --fast` plays the whole game by itself, every level's
# clock line is logged, the victory picture shows, and the game then answers the
# player's keys (Escape to the title, Escape to quit, exit 0). A replay that no longer
# wins, or that this version refuses, is said to need recording again.
# Usage: replay_test.py --game-dir <build>/game --work <folder> --replay <file>

import os
import re
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import xsession as xs  # noqa: E402

HARD_TIMEOUT = 600
STARTUP_TIMEOUT = 60
VICTORY_TIMEOUT = 420  # the whole game, some 13000 frames, drawn as fast as they go
SCREEN_TIMEOUT = 30
EXIT_TIMEOUT = 20
# The five levels' lengths on the clock, as the log's clock lines give them.
LEVEL_LINE = re.compile(r"^tick \d+ leveltime \d+ wintime (\d+)$")
LEVELS_WON = 5
RERECORD = ("the kept victory replay needs recording again with this version "
            "(<build>/tests/replays/record_victory tests/replays/victory.replay)")


def run(args, pictures, x, display, work, scratch):
    replay = os.path.abspath(args.replay)
    game = xs.Player(display, x, scratch,
                     [os.path.join(scratch, "pinefall"), "--replay", replay, "--fast"],
                     env={"SDL_AUDIODRIVER": "dummy",
                          # no best score or replay of this run in the tester's home
                          "XDG_DATA_HOME": os.path.join(work, "data"),
                          "XDG_STATE_HOME": os.path.join(work, "state")})
    screens = xs.Screens(x, pictures, work)
    game.start()
    try:
        try:
            game.wait_for_log(xs.READY_LINE, STARTUP_TIMEOUT)
        except xs.Failure:
            said = game.output().strip()
            if "other rules" in said or "another version" in said:
                raise xs.Failure("%s: the game refused it: %s" % (RERECORD, said))
            raise
        game.find_window()
        deadline_shot = None
        try:
            deadline_shot = screens.wait_for("victory", VICTORY_TIMEOUT)
        except xs.Failure:
            lost = [n for n in ("zib death", "lake death") if screens.showing(n)]
            won = [line for line in game.log_lines() if LEVEL_LINE.match(line)]
            if lost:
                raise xs.Failure("the replay lost (%s after %d levels won): %s" %
                                 (lost[0], len(won), RERECORD))
            raise
        screens.save(deadline_shot, "victory.png")
        won = [LEVEL_LINE.match(line).group(1) for line in game.log_lines()
               if LEVEL_LINE.match(line)]
        xs.log("the log's level lines: wintime %s" % ", ".join(won))
        if len(won) != LEVELS_WON:
            raise xs.Failure("the log has %d level clock lines, not %d: %s" %
                             (len(won), LEVELS_WON, RERECORD))
        if game.proc.poll() is not None:
            raise xs.Failure("the game ended on the victory screen")
        game.press("Escape", lambda: screens.showing("title"), what="the title")
        game.key_down("Escape")
        try:
            code = game.proc.wait(timeout=EXIT_TIMEOUT)
        except Exception:
            raise xs.Failure("Escape on the title did not end the game")
        finally:
            game.key_up("Escape")
        if code != 0:
            raise xs.Failure("the game exited with %s" % code)
    finally:
        game.stop()


def main():
    sys.argv, replay = strip_replay(sys.argv)

    def body(args, pictures, x, display, work, scratch):
        args.replay = replay
        run(args, pictures, x, display, work, scratch)

    return xs.game_script(HARD_TIMEOUT, body)


def strip_replay(argv):
    """--replay FILE is this script's own; the shared frame takes the rest."""
    rest, replay = [], None
    i = 0
    while i < len(argv):
        if argv[i] == "--replay" and i + 1 < len(argv):
            replay = argv[i + 1]
            i += 2
        else:
            rest.append(argv[i])
            i += 1
    if not replay:
        sys.exit("usage: replay_test.py --game-dir DIR --work DIR --replay FILE")
    return rest, replay


if __name__ == "__main__":
    sys.exit(main())
