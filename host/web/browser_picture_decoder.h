// The page's pictures decoded by the browser on a worker (picture_decoding.js)
// instead of by the game's code inside a frame.
#pragma once

namespace engine {
class TextureCache;
}

namespace host::web {

// Gives the texture cache the browser's decoder for its background decodes
// and turns those on; false, leaving the cache as it is, where the browser
// lacks what the worker needs.
bool decodePicturesInTheBrowser(engine::TextureCache& textures);

}  // namespace host::web
