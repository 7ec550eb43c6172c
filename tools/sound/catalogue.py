"""Every sound the game loads: file name, whether it loops, and how loud its
loudest 50 ms should be (dBFS RMS). Effects sit around -15 dB, continuous loops a
little lower because they last, and the music lower still so effects stand out."""

SOUNDS = {
    "BG_sound.mp3": (True, -19.0),
    "button_press.mp3": (False, -17.0),
    "Dressup Particle.mp3": (False, -16.0),
    "car horn.mp3": (False, -15.0),
    "nice.mp3": (False, -14.0),
    "particles_sparkle_small.mp3": (False, -18.0),
    "spa_shower.mp3": (True, -21.0),
    "TOOL_BLOWER.mp3": (True, -21.0),
    "rub1.mp3": (False, -17.0),
    "hammer.mp3": (False, -15.0),
    "oil.mp3": (False, -15.0),
    "brush.mp3": (False, -18.0),
    "welder.mp3": (False, -19.0),
    "spray.mp3": (True, -20.0),
    "balloon-pop_GJ9b1hEd.mp3": (False, -15.0),
}

PEAK_LIMIT_DB = -1.0  # a decoded file must stay below this
