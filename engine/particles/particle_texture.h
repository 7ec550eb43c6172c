// The picture a particle file names or carries, through the engine's texture cache.
#pragma once

#include <string>
#include <vector>

namespace engine {

class Engine;
class Texture;
struct ParticleConfig;

// The picture file the particle file names (relative to the particle file),
// when it exists; "" otherwise.
std::string particlePictureFile(Engine& engine, const ParticleConfig& config, const std::string& plistName);

// The file's picture: textureFileName (relative to the particle file) when it
// exists, else the embedded textureImageData, else the cache's placeholder for
// the named picture. Null when the file names no picture at all or its embedded
// picture is unusable; what went wrong is added to problems.
Texture* loadParticleTexture(Engine& engine, const ParticleConfig& config, const std::string& plistName,
                             std::vector<std::string>& problems);

}  // namespace engine
