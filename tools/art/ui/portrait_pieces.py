"""Where the pieces of sky that portrait screens lay over their backgrounds come from.

Each piece is a crop of its background drawn for portrait; the screen lays it over the background with its
top left corner on the background's pixel (left, top), so outside what portrait changes the two are the same
pixels. The game's code lays them at the same places.
"""

# The columns of each background that a portrait screen shows; a piece may reach past them.
PORTRAIT_COLUMNS = {"Mainscreen_BG.png": (151, 1055), "default.png": (23, 927)}

# piece picture: (background picture, left, top, width, height)
PIECES = {
    # the main screen's sun, moved from under More (fixed at column 283, row 323, 52 round) into the sky
    # half behind the cloud that the left edge (column 151) would otherwise cut
    "Mainscreen_BG_portrait_sun.png": ("Mainscreen_BG.png", 140, 316, 400, 200),
    # plain sky where the right edge (column 1055) would cut a cloud
    "Mainscreen_BG_portrait_edge.png": ("Mainscreen_BG.png", 1016, 124, 50, 80),
    # plain sky where the splash's right edge (column 927) would cut a cloud to a sliver of its outline
    "default_portrait_edge.png": ("default.png", 896, 264, 48, 80),
}
