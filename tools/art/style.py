"""One palette and one line weight for every picture of the game.

Every picture script imports this module, so a colour or the outline width is changed in one place.
Pictures are drawn at design size: 1 point = 1 pixel at 1024 x 768.
"""

OUTLINE = "#2b2340"  # dark plum, never pure black
OUTLINE_WIDTH = 5  # points at design size

PALETTE = {
    "red": "#ff4d4d",
    "red_shade": "#d93636",
    "orange": "#ff9a3c",
    "orange_shade": "#e07a1f",
    "yellow": "#ffd43b",
    "yellow_shade": "#f0b400",
    "green": "#5ccf5c",
    "green_shade": "#3aa63a",
    "teal": "#34c6c6",
    "teal_shade": "#1f9d9d",
    "blue": "#4da6ff",
    "blue_shade": "#2f7fd6",
    "purple": "#a66cff",
    "purple_shade": "#7f47d6",
    "pink": "#ff7eb6",
    "pink_shade": "#e0568f",
    "brown": "#a8683a",
    "brown_shade": "#7d4a24",
    "mud": "#8a6a3f",
    "grey": "#b8bfcc",
    "grey_shade": "#8d95a6",
    "dark": "#4a4560",
    "white": "#ffffff",
    "cream": "#fff6e0",
    "sky": "#bfe8ff",
    "sky_deep": "#8fd3ff",
    "grass": "#8fe07a",
    "water": "#6fd0ff",
    "water_light": "#c9f0ff",
    "glass": "#d6f3ff",
    "shine": "#fffbe6",
    "skin": "#f6c9a3",
    "skin_shade": "#e2a57a",
}

# Car body colours, one per car number 1..5.
CAR_COLOURS = {
    1: ("red", "red_shade"),
    2: ("blue", "blue_shade"),
    3: ("yellow", "yellow_shade"),
    4: ("green", "green_shade"),
    5: ("purple", "purple_shade"),
}


def colour(name: str) -> str:
    return PALETTE[name]
