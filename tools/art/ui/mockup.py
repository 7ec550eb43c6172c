#!/usr/bin/python3
"""Screens put together from the pictures at the places the game gives them, written to /tmp.

Each sprite is (file, x, y, anchor x, anchor y, scale, mirrored), in the screen layer's points (y up).
The layer scale of the screen (0.85 or 0.8 on one axis, about the screen centre) is applied at the end,
so what comes out is what the window shows.
"""

import os
import subprocess
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
ASSETS = os.path.normpath(os.path.join(HERE, "..", "..", "..", "assets"))
MARGIN = 400


def size(path):
    out = subprocess.run(["identify", "-format", "%w %h", path], capture_output=True, text=True, check=True)
    w, h = out.stdout.split()
    return int(w), int(h)


def compose(out, screen, sprites, layer_scale=(1.0, 1.0), markers=()):
    sw, sh = screen
    cw, ch = sw + 2 * MARGIN, sh + 2 * MARGIN
    cmd = ["convert", "-size", f"{cw}x{ch}", "xc:#202020"]
    for name, x, y, ax, ay, scale, mirrored in sprites:
        path = os.path.join(ASSETS, name)
        if not os.path.exists(path):
            print("missing", name)
            continue
        w, h = size(path)
        left = MARGIN + x - ax * w * scale
        top = MARGIN + sh - (y + (1 - ay) * h * scale)
        cmd += ["(", path, "-resize", f"{scale * 100:.3f}%"] + (["-flop"] if mirrored else []) + [")"]
        cmd += ["-geometry", f"+{round(left)}+{round(top)}", "-composite"]
    for x, y in markers:  # red rings where a tool is meant to work
        px, py = MARGIN + x, MARGIN + sh - y
        cmd += ["-fill", "none", "-stroke", "red", "-strokewidth", "3", "-draw", f"circle {px},{py} {px + 9},{py}"]
    kx, ky = layer_scale
    # scale the layer about the screen centre, then cut out the window
    cmd += ["-resize", f"{cw * kx:.0f}x{ch * ky:.0f}!", "-gravity", "center",
            "-crop", f"{sw}x{sh}+0+0", "+repage", out]
    subprocess.run(cmd, check=True)
    print(out)


def sprite(name, x, y, ax=0.5, ay=0.5, scale=1.0, mirrored=False):
    return (name, x, y, ax, ay, scale, mirrored)


def main_screen(landscape):
    screen = (1024, 768) if landscape else (768, 1024)
    centre = (512, 384) if landscape else (384, 512)
    van_x, van_y = 512, 192.8
    vw, vh = size(os.path.join(ASSETS, "Main_Object_1.png"))
    sprites = [
        sprite("Mainscreen_BG.png", *centre),
        sprite("Mainscreen_Play.png", 547.94, 466.47),
        sprite("Mainscreen_SoundOn.png", 967.25, 708.48),
        sprite("Mainscreen_More.png", 63.74, 700.56),
        sprite("Mainscreen_Share.png", 964.26, 599.92),
        sprite("Mainscreen_Title.png", 533.97, 653.07),
        sprite("Main_Object_1.png", van_x, van_y),
        sprite("Main_Object_3.png", van_x - vw / 2 + 521.98, van_y - vh / 2 + 50.31),
        sprite("Main_Object_4.png", van_x - vw / 2 + 116.65, van_y - vh / 2 + 49.18),
        sprite("MS_kid.png", 134.62, 221.07),
        sprite("Main_Object_2.png", 899.36, -48.08),
    ]
    compose(f"/tmp/mock_main_{'land' if landscape else 'port'}.png", screen, sprites, (0.85, 1.0))


def splash(landscape):
    screen = (1024, 768) if landscape else (768, 1024)
    compose(f"/tmp/mock_splash_{'land' if landscape else 'port'}.png", screen,
            [sprite("default.png", 512, 384)], (0.85, 1.0))


def level(landscape):
    screen = (1024, 768) if landscape else (768, 1024)
    centre = (512, 384) if landscape else (384, 512)
    slot = (512, 264) if landscape else (384, 392)
    sprites = [
        sprite("Level_bg.png", *centre),
        sprite("LS_next.png", 943.2917, 465.0315, scale=0.8),
        sprite("LS_home.png", 60, 680, scale=0.8),
        sprite("LS_next.png", 81, 465.0315, scale=0.8, mirrored=True),
        sprite("Car_Thumb_2.png", *slot, mirrored=True),
        sprite("video.png", *slot, scale=3),
    ]
    compose(f"/tmp/mock_level_{'land' if landscape else 'port'}.png", screen, sprites,
            (0.8, 1.0) if landscape else (1.0, 0.8))


WASH_TOOLS = [(325.31, 668.53), (523.98, 679.51), (723.65, 688.5), (322.31, 681.51), (534.96, 674.52),
              (743.62, 673.52)]
PADS = [(332.3, 676.52), (531.97, 676.52), (743.62, 676.52)]


def play_screen(kind, landscape, second_tray=False, extra=(), markers=()):
    screen = (1024, 768) if landscape else (768, 1024)
    centre = (512, 384) if landscape else (384, 512)
    body = (512, 344) if landscape else (384, 472)
    car_y = -150
    sprites = [sprite("Wash_bg.png", *centre)]
    sprites.append(sprite("Car_1.png", body[0], body[1] + car_y))
    tyre = "Tire.png" if kind == "Wash" else "Repair_Tire_1.png"
    for x, y in ((272.40, 240.17), (768.58, 241.17)):
        sprites.append(sprite(tyre, x, y + car_y))
    sprites += [sprite("Wash_Btn_up_1.png", x, y) for x, y in PADS]
    for i, (x, y) in enumerate(WASH_TOOLS):
        shown = (i >= 3) == second_tray
        if shown or not landscape:
            sprites.append(sprite(f"{kind}_tool{i + 1}.png", x, y if (shown or i < 3) else 1000))
    sprites.append(sprite("LS_next.png", 70, 698, scale=0.7, mirrored=True))
    sprites += list(extra)
    tag = f"{kind.lower()}_{'land' if landscape else 'port'}{'_2' if second_tray else ''}"
    compose(f"/tmp/mock_{tag}.png", screen, sprites, (0.85, 1.0) if landscape else (1.0, 0.85), markers)


CAR1_FOAM = [(219.48, 162.35), (393.20, 162.35), (628.81, 162.35), (810.51, 162.35)]


def wash_in_use():
    """Shower in the hand, rinse sprays at the car's foot, the rubbing hint hand."""
    finger = (600, 420)
    extra = [sprite("Wash_Tool_Use_1.png", *finger, 0.45, 0.87)]
    extra += [sprite("Wash_Tool_Use_4.png", x, y - 150, 0.5, 0.0, 1.1 if i % 2 else 1.0)
              for i, (x, y) in enumerate(CAR1_FOAM)]
    extra += [sprite("Wash_Tool_Use_5.png", 880, 300), sprite("Hand.png", 278.39, 203.3, 0.0, 0.5)]
    marks = [(finger[0] - 200, finger[1] - 100), (880 - 100, 300 + 75)]
    play_screen("Wash", True, extra=extra, markers=marks)


def repair_in_use():
    """Pump on tyre 0 with its meter, hammer over a dent, torch over a scratch, an arrow on tyre 1."""
    tyre0, tyre1 = (272.40, 240.17 - 150), (768.58, 241.17 - 150)
    dent, scratch = (320.32, 454.82 - 150), (515.99, 283.10 - 150)
    hammer = (dent[0] + 100, dent[1] - 100)
    torch = (scratch[0] + 40, scratch[1] - 65)
    extra = [sprite("Repair_tool1.png", 86.7, 118.44), sprite("Repair_tool1_use2.png", 837.47, 453.89),
             sprite("Repair_tool1_use.png", *tyre0, 0.97, 0.75), sprite("Repair_tool2_use.png", *hammer, 0.9, 0.1),
             sprite("Repair_tool5_use.png", *torch), sprite("Arrow.png", *tyre1, 1.0, 0.5),
             sprite("Repair_tool3_use1.png", 181.54 - 17, 373.02 - 150 + 20)]
    play_screen("Repair", True, True, extra=extra, markers=[tyre0, dent, scratch, (181.54, 373.02 - 150)])


def main():
    for landscape in (True, False):
        main_screen(landscape)
        splash(landscape)
        level(landscape)
        play_screen("Wash", landscape)
        play_screen("Repair", landscape)
    play_screen("Wash", True, True)
    play_screen("Repair", True, True)
    wash_in_use()
    repair_in_use()


if __name__ == "__main__":
    sys.exit(main())
