#include "engine/particles/particle_texture.h"

#include "engine/particles/embedded_texture.h"
#include "engine/particles/particle_config.h"
#include "engine/platform/file_utils.h"
#include "engine/render/image.h"
#include "engine/render/texture_cache.h"
#include "engine/scene/director.h"

namespace engine {
namespace {

constexpr int kMaxEmbeddedSide = 4096;

std::string directoryOf(const std::string& name) {
  const size_t slash = name.rfind('/');
  return slash == std::string::npos ? std::string() : name.substr(0, slash + 1);
}

Texture* embeddedTexture(const ParticleConfig& config, const std::string& key,
                         std::vector<std::string>& problems) {
  TextureCache& cache = Director::getInstance().getTextureCache();
  if (Texture* cached = cache.find(key)) return cached;
  const std::optional<std::vector<uint8_t>> packed = decodeBase64(config.textureImageData);
  if (!packed) {
    problems.push_back("textureImageData is not base64");
    return nullptr;
  }
  std::string error;
  const std::optional<std::vector<uint8_t>> file =
      inflateIfCompressed(*packed, kMaxEmbeddedImageBytes, error);
  if (!file) {
    problems.push_back(error);
    return nullptr;
  }
  ImageDecoder* decoder = cache.decoder();
  if (!decoder) {
    problems.push_back("no picture decoder for the embedded picture");
    return nullptr;
  }
  const std::optional<Image> image = decoder->decodeMemory(file->data(), file->size());
  if (!image || image->width <= 0 || image->height <= 0 || image->width > kMaxEmbeddedSide ||
      image->height > kMaxEmbeddedSide || image->rgba.size() != size_t(image->width) * image->height * 4) {
    problems.push_back("the embedded picture cannot be decoded");
    return nullptr;
  }
  return cache.addImage(*image, key);
}

}  // namespace

Texture* loadParticleTexture(const ParticleConfig& config, const std::string& plistName,
                             std::vector<std::string>& problems) {
  TextureCache& cache = Director::getInstance().getTextureCache();
  const std::string named =
      config.textureFileName.empty() ? std::string() : directoryOf(plistName) + config.textureFileName;
  if (!named.empty() && !FileUtils::instance().fullPathForFilename(named).empty())
    return cache.addImage(named);
  if (!config.textureImageData.empty())
    return embeddedTexture(config, plistName + "#" + config.textureFileName, problems);
  if (!named.empty()) return cache.addImage(named);  // the placeholder, with its own log line
  problems.push_back("no texture");
  return nullptr;
}

}  // namespace engine
