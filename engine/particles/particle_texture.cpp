#include "engine/particles/particle_texture.h"

#include <functional>

#include "engine/particles/embedded_texture.h"
#include "engine/particles/particle_config.h"
#include "engine/platform/file_utils.h"
#include "engine/render/image.h"
#include "engine/render/picture_header.h"
#include "engine/render/texture_cache.h"
#include "engine/scene/engine.h"

namespace engine {
namespace {

std::string directoryOf(const std::string& name) {
  const size_t slash = name.rfind('/');
  return slash == std::string::npos ? std::string() : name.substr(0, slash + 1);
}

// The embedded picture's pixels, or null with the reason in problem. Its size
// is read from the first inflated bytes, so a picture too large is refused
// before it is inflated in full or decoded.
std::optional<Image> unpackEmbedded(const ParticleConfig& config, ImageDecoder* decoder,
                                    std::string& problem) {
  const std::optional<std::vector<uint8_t>> packed = decodeBase64(config.textureImageData);
  if (!packed) {
    problem = "textureImageData is not base64";
    return std::nullopt;
  }
  const std::optional<std::vector<uint8_t>> start = inflatedStart(*packed, kPictureHeaderBytes, problem);
  if (!start) return std::nullopt;
  problem = declaredSizeProblem(start->data(), start->size());
  if (!problem.empty()) {
    problem = "the embedded picture is refused: " + problem;
    return std::nullopt;
  }
  if (!decoder) {
    problem = "no picture decoder for the embedded picture";
    return std::nullopt;
  }
  const std::optional<std::vector<uint8_t>> file =
      inflateIfCompressed(*packed, kMaxEmbeddedImageBytes, problem);
  if (!file) return std::nullopt;
  std::optional<Image> image = decoder->decodeMemory(file->data(), file->size());
  if (!image || !sizeProblem({image->width, image->height}).empty() ||
      image->rgba.size() != size_t(image->width) * image->height * 4) {
    problem = "the embedded picture cannot be decoded";
    return std::nullopt;
  }
  return image;
}

// A failed picture is remembered: its problem is reported once, not at every
// system made from the file.
Texture* embeddedTexture(TextureCache& cache, const ParticleConfig& config, const std::string& key,
                         std::vector<std::string>& problems) {
  if (Texture* cached = cache.find(key)) return cached;
  // A file of the same name with other data is tried afresh.
  const std::string failureKey =
      key + "#" + std::to_string(std::hash<std::string>{}(config.textureImageData));
  if (cache.failedBefore(failureKey)) return nullptr;
  std::string problem;
  const std::optional<Image> image = unpackEmbedded(config, cache.decoder(), problem);
  if (!image) {
    cache.rememberFailure(failureKey);
    problems.push_back(problem);
    return nullptr;
  }
  return cache.addImage(*image, key);
}

}  // namespace

std::string particlePictureFile(Engine& engine, const ParticleConfig& config, const std::string& plistName) {
  if (config.textureFileName.empty()) return "";
  std::string named = directoryOf(plistName) + config.textureFileName;
  return engine.files().fullPathForFilename(named).empty() ? "" : named;
}

Texture* loadParticleTexture(Engine& engine, const ParticleConfig& config, const std::string& plistName,
                             std::vector<std::string>& problems) {
  TextureCache& cache = engine.textures();
  if (const std::string file = particlePictureFile(engine, config, plistName); !file.empty())
    return cache.addImage(file);
  const std::string named =
      config.textureFileName.empty() ? std::string() : directoryOf(plistName) + config.textureFileName;
  if (!config.textureImageData.empty())
    return embeddedTexture(cache, config, plistName + "#" + config.textureFileName, problems);
  if (!named.empty()) return cache.addImage(named);  // the placeholder, with its own log line
  problems.push_back("no texture");
  return nullptr;
}

}  // namespace engine
