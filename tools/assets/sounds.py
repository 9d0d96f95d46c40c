# Every WAV the game opens, by the relative path it uses, with the builder
# that makes it. All are 22050 Hz, 16-bit, stereo PCM.

import music
import sfx
import speech
from synth import write_wav

SOUNDS = {
    "hit1.wav": sfx.hit,
    "newsounds/conelaunch1.wav": lambda: sfx.launch(0.45, -3.0, 3200),
    "newsounds/conelaunch1soft.wav": lambda: sfx.launch(0.28, -9.0, 2200),
    "newsounds/hitsground.wav": sfx.ground_hit,
    "newsounds/hitstrash.wav": sfx.trash_hit,
    "newsounds/cessna.wav": sfx.engine,
    "newsounds/helichopper.wav": sfx.rotor,
    "newsounds/ufo.wav": sfx.ufo,
    "newsounds/zibhit1.wav": sfx.zib_hit,
    "newsounds/zibdeath.wav": sfx.sad_trombone,
    "newsounds/ziblakedeath.wav": sfx.lake_lost,
    "newsounds/introdialogue.wav": speech.intro_dialogue,
    "newsounds/bossintrodialogue.wav": speech.boss_dialogue,
    "newsounds/gamebackground.wav": music.game_music,
    "newsounds/titlebackground.wav": music.title_music,
    "newsounds/winningbackground.wav": music.winning_music,
}

__all__ = ["SOUNDS", "write_wav"]
