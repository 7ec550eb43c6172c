// Particle files: every key read, pictures found or unpacked, and damaged or
// hostile files turned into an empty or clamped system with one log line.
#include <zlib.h>

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>

#include "engine/particles/particle_config.h"
#include "engine/render/texture.h"
#include "tests/engine/picture_headers.h"
#include "tests/particles/particle_fixture.h"

namespace engine::testing {
namespace {

using LoadingTest = ParticleTest;

// Packs three bytes into 24 bits and writes them as four characters of six bits each. Bytes
// missing at the end count as zero and their characters become '=': the single byte 0x4D gives n =
// 0x4D0000, table indices 19 and 16, and so "TQ==".
std::string base64(const std::vector<uint8_t>& data) {
  static const char* table = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
  std::string out;
  for (size_t i = 0; i < data.size(); i += 3) {
    const uint32_t n = uint32_t(data[i]) << 16 | (i + 1 < data.size() ? data[i + 1] << 8 : 0) |
                       (i + 2 < data.size() ? data[i + 2] : 0);
    out += table[n >> 18 & 63];
    out += table[n >> 12 & 63];
    out += i + 1 < data.size() ? table[n >> 6 & 63] : '=';
    out += i + 2 < data.size() ? table[n & 63] : '=';
    // i moves in steps of 3, so this holds at the 19th group of every 57 bytes: a full line is 19
    // * 4 = 76 characters, and whatever reads the text has to skip the breaks.
    if (i % 57 == 54) out += '\n';  // files wrap their base64 lines
  }
  return out;
}

// windowBits 15: zlib, 31: gzip.
std::vector<uint8_t> deflated(const std::vector<uint8_t>& data, int windowBits) {
  z_stream s{};
  deflateInit2(&s, 9, Z_DEFLATED, windowBits, 8, Z_DEFAULT_STRATEGY);
  // deflateBound covers what a single Z_FINISH call can write, so the one deflate below needs no
  // loop for more output; total_out then cuts the buffer to the bytes written.
  std::vector<uint8_t> out(deflateBound(&s, uLong(data.size())) + 32);
  s.next_in = const_cast<Bytef*>(data.data());
  s.avail_in = uInt(data.size());
  s.next_out = out.data();
  s.avail_out = uInt(out.size());
  deflate(&s, Z_FINISH);
  out.resize(s.total_out);
  deflateEnd(&s);
  return out;
}

// Reads in binary, so the PNG bytes arrive unchanged. A file that cannot be opened gives an empty
// vector.
std::vector<uint8_t> dotPngBytes(const std::string& dir) {
  std::ifstream in(dir + "/dot.png", std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Parses text directly, so it needs no engine. One key map serves both halves: first gravity mode,
// then the same map with the radius keys put in. A base and its variance get different numbers,
// such as 45 and 5 for the angle, so a mix-up shows.
TEST(ParticleConfigTest, ReadsEveryKeyOfBothModes) {
  std::map<std::string, std::string> k = completeKeys();
  k["maxParticles"] = "<integer>321</integer>";
  k["duration"] = "2.5";
  k["angle"] = "45";
  k["angleVariance"] = "5";
  k["speed"] = "120";
  k["speedVariance"] = "7";
  k["particleLifespan"] = "1.5";
  k["particleLifespanVariance"] = "0.25";
  k["sourcePositionVariancex"] = "11";
  k["sourcePositionVariancey"] = "12";
  k["startParticleSize"] = "30";
  k["finishParticleSize"] = "4";
  k["rotationStart"] = "10";
  k["rotationEndVariance"] = "20";
  k["startColorGreen"] = "0.25";
  k["finishColorVarianceAlpha"] = "0.5";
  k["gravityx"] = "-3";
  k["gravityy"] = "-400";
  k["radialAccelVariance"] = "8";
  k["tangentialAcceleration"] = "9";
  k["blendFuncDestination"] = "<integer>1</integer>";
  k["yCoordFlipped"] = "<integer>-1</integer>";
  const ParticleConfigResult r = parseParticleConfig(plistText(k));
  ASSERT_TRUE(r.valid);
  // problems[0] is read only when the check fails, which is when the list has an entry; the
  // logs[0] messages after logs.empty() below work the same way.
  EXPECT_TRUE(r.problems.empty()) << r.problems[0];
  const ParticleConfig& c = r.config;
  EXPECT_EQ(c.maxParticles, 321);
  EXPECT_FLOAT_EQ(c.duration, 2.5f);
  EXPECT_EQ(c.mode, EmitterMode::Gravity);
  EXPECT_FLOAT_EQ(c.angle.base, 45);
  EXPECT_FLOAT_EQ(c.angle.variance, 5);
  EXPECT_FLOAT_EQ(c.speed.variance, 7);
  EXPECT_FLOAT_EQ(c.life.variance, 0.25f);
  EXPECT_EQ(c.sourceVariance, (Vec2{11, 12}));
  EXPECT_FLOAT_EQ(c.finishSize.base, 4);
  EXPECT_FLOAT_EQ(c.startSpin.base, 10);
  EXPECT_FLOAT_EQ(c.finishSpin.variance, 20);
  EXPECT_FLOAT_EQ(c.startColor.g.base, 0.25f);
  EXPECT_FLOAT_EQ(c.finishColor.a.variance, 0.5f);
  EXPECT_EQ(c.gravity, (Vec2{-3, -400}));
  EXPECT_FLOAT_EQ(c.radialAccel.variance, 8);
  EXPECT_FLOAT_EQ(c.tangentialAccel.base, 9);
  EXPECT_EQ(c.blend, blend::kAdditive);
  EXPECT_EQ(c.textureFileName, "dot.png");
  EXPECT_TRUE(c.yCoordFlipped);

  k.erase("particleLifespan");
  k["particleLifeSpan"] = "3";  // the spelling some tools write
  k["emitterType"] = "1";
  k["maxRadius"] = "100";
  k["maxRadiusVariance"] = "10";
  k["minRadius"] = "5";
  k["rotatePerSecond"] = "-30";
  k["rotatePerSecondVariance"] = "3";
  const ParticleConfigResult radius = parseParticleConfig(plistText(k));
  ASSERT_TRUE(radius.valid);
  EXPECT_TRUE(radius.problems.empty()) << radius.problems[0];
  EXPECT_EQ(radius.config.mode, EmitterMode::Radius);
  EXPECT_FLOAT_EQ(radius.config.life.base, 3);
  // The file's maximum radius is where a particle starts and its minimum is where it ends.
  EXPECT_FLOAT_EQ(radius.config.startRadius.base, 100);
  EXPECT_FLOAT_EQ(radius.config.startRadius.variance, 10);
  EXPECT_FLOAT_EQ(radius.config.endRadius.base, 5);
  EXPECT_FLOAT_EQ(radius.config.rotatePerSecond.base, -30);
  EXPECT_FLOAT_EQ(radius.config.rotatePerSecond.variance, 3);
}

TEST_F(LoadingTest, ACompleteFileLoadsSilentlyWithItsPicture) {
  writeFile("fx.plist", plistText(completeKeys()));
  ParticleSystem* system = ParticleSystem::create(*engine, "fx.plist");
  EXPECT_TRUE(logs.empty()) << logs[0];
  ASSERT_NE(system->getTexture(), nullptr);
  EXPECT_FALSE(system->getTexture()->isPlaceholder());
  EXPECT_EQ(system->getTexture()->width(), 8);
  EXPECT_EQ(system->getTotalParticles(), 20);
}

// The named picture is not on disk, so an 8 x 6 texture can only come from the embedded bytes. The
// three packings are both wrappers that deflated can write and a PNG put in as it is.
TEST_F(LoadingTest, EmbeddedPicturesUnpackFromGzipZlibOrPlainBase64) {
  const std::vector<uint8_t> png = dotPngBytes(engine->files().searchPaths()[0]);
  const std::vector<uint8_t> packings[] = {deflated(png, 31), deflated(png, 15), png};
  int n = 0;
  for (const std::vector<uint8_t>& packed : packings) {
    SCOPED_TRACE(n);
    std::map<std::string, std::string> k = completeKeys();
    k["textureFileName"] = "<string>not_on_disk.png</string>";
    k["textureImageData"] = "<string>" + base64(packed) + "</string>";
    // A new name each round keeps anything held for an earlier file from passing for this one.
    const std::string name = "embedded" + std::to_string(n++) + ".plist";
    writeFile(name, plistText(k));
    ParticleSystem* system = ParticleSystem::create(*engine, name);
    EXPECT_TRUE(logs.empty()) << logs[0];
    ASSERT_NE(system->getTexture(), nullptr);
    EXPECT_EQ(system->getTexture()->width(), 8);
    EXPECT_EQ(system->getTexture()->height(), 6);
  }
}

// With the file name erased, the embedded data is the only source of a picture. Losing it costs
// the system nothing else: it keeps the 20 particles of completeKeys.
TEST_F(LoadingTest, EmbeddedPictureWithoutADecoderIsOneLogLineNotACrash) {
  director().getTextureCache().setDecoder(nullptr);
  std::map<std::string, std::string> k = completeKeys();
  k.erase("textureFileName");
  k["textureImageData"] =
      "<string>" + base64(deflated(dotPngBytes(engine->files().searchPaths()[0]), 31)) + "</string>";
  writeFile("fx.plist", plistText(k));
  ParticleSystem* system = ParticleSystem::create(*engine, "fx.plist");
  ASSERT_EQ(logs.size(), 1u);
  EXPECT_NE(logs[0].find("decoder"), std::string::npos) << logs[0];
  EXPECT_EQ(system->getTexture(), nullptr);  // drawn with the white picture
  EXPECT_EQ(system->getTotalParticles(), 20);
}

// Packed like a particle file's picture: gzip, then base64.
std::string embedded(const std::string& file) {
  return "<string>" + base64(deflated(std::vector<uint8_t>(file.begin(), file.end()), 31)) + "</string>";
}

// All three systems go without a texture but the log holds one line, so the refusal must be
// remembered between loads. The size in that line can only come from the header, as no real pixels
// follow it.
TEST_F(LoadingTest, AnEmbeddedPictureTooLargeIsRefusedFromItsHeaderOnceForEverySystemOfTheFile) {
  // A header claiming 20000 x 20000, then 3 MiB of nothing: within what may be
  // inflated, but refused before it is.
  std::map<std::string, std::string> k = completeKeys();
  k.erase("textureFileName");
  k["textureImageData"] = embedded(pngHeader(20000, 20000) + std::string(3u << 20, '\0'));
  writeFile("huge.plist", plistText(k));
  for (int i = 0; i < 3; ++i) {
    ParticleSystem* system = ParticleSystem::create(*engine, "huge.plist");
    EXPECT_EQ(system->getTexture(), nullptr);  // drawn with the white picture
    EXPECT_EQ(system->getTotalParticles(), 20);
  }
  ASSERT_EQ(logs.size(), 1u);
  EXPECT_NE(logs[0].find("20000 x 20000"), std::string::npos) << logs[0];
  // The same name with a usable picture is tried afresh.
  k["textureImageData"] = "<string>" + base64(dotPngBytes(engine->files().searchPaths()[0])) + "</string>";
  // Overwrites the same file: a refusal remembered by name alone would make this load fail.
  writeFile("huge.plist", plistText(k));
  ASSERT_NE(ParticleSystem::create(*engine, "huge.plist")->getTexture(), nullptr);
  EXPECT_EQ(logs.size(), 1u);
}

// What a bad file may turn into. Empty has no particles and counts as finished, Clamped has its
// total cut to kMaxParticles, and Usable only has to have living particles after half a second.
enum class Outcome { Empty, Clamped, Usable };

struct Hostile {
  const char* name;
  std::string contents;
  Outcome outcome;
};

// Starts from the complete keys, applies changes and then removed, so a key named in both ends up
// missing. A case therefore differs from a good file only in what it lists.
std::string withKeys(std::map<std::string, std::string> changes,
                     std::initializer_list<const char*> removed = {}) {
  std::map<std::string, std::string> k = completeKeys();
  for (auto& [key, value] : changes) k[key] = value;
  for (const char* key : removed) k.erase(key);
  return plistText(k);
}

// The outcome depends on which value is bad. A particle count that is missing, not finite or not a
// number leaves an empty system, while the finite 1e12 is cut to the limit. A NaN life span also
// empties it, as the emission rate depends on it, but a NaN angle or colour does not.
std::vector<Hostile> hostileFiles() {
  const std::string good = plistText(completeKeys());
  const std::vector<uint8_t> zeros(32u << 20, 0);  // 32 MiB of nothing: a few kilobytes packed
  // The rows with a bad embedded picture drop textureFileName, so no file on disk can take its
  // place; they still count as Usable because particles are drawn without a picture.
  return {
      {"empty file", "", Outcome::Empty},
      {"not XML", "this is not a property list \x01\xff", Outcome::Empty},
      {"bad XML", "<plist><dict><key>maxParticles</key><real>5</real><key>", Outcome::Empty},
      {"truncated", good.substr(0, good.size() / 2), Outcome::Empty},
      {"not a property list", "<html><body/></html>", Outcome::Empty},
      {"no maxParticles", withKeys({}, {"maxParticles"}), Outcome::Empty},
      {"NaN maxParticles", withKeys({{"maxParticles", "nan"}}), Outcome::Empty},
      {"maxParticles not a number", withKeys({{"maxParticles", "<string>lots</string>"}}), Outcome::Empty},
      {"huge maxParticles", withKeys({{"maxParticles", "1e12"}}), Outcome::Clamped},
      {"infinite maxParticles", withKeys({{"maxParticles", "inf"}}), Outcome::Empty},
      {"value past float range", withKeys({{"speed", "1e300"}}), Outcome::Usable},
      {"NaN life span", withKeys({{"particleLifespan", "nan"}}), Outcome::Empty},
      {"negative sizes", withKeys({{"startParticleSize", "-20"}, {"finishParticleSize", "-7"}}),
       Outcome::Usable},
      {"NaN angle and colour", withKeys({{"angle", "NaN"}, {"startColorRed", "-inf"}}), Outcome::Usable},
      {"unknown blend factors", withKeys({{"blendFuncSource", "12345"}}), Outcome::Usable},
      {"missing keys",
       plistText({{"maxParticles", "10"},
                  {"particleLifespan", "1"},
                  {"textureFileName", "<string>dot.png</string>"}}),
       Outcome::Usable},
      {"zip bomb",
       withKeys({{"textureImageData", "<string>" + base64(deflated(zeros, 31)) + "</string>"}},
                {"textureFileName"}),
       Outcome::Usable},
      {"embedded picture too large",
       withKeys({{"textureImageData", embedded(pngHeader(20000, 20000))}}, {"textureFileName"}),
       Outcome::Usable},
      {"damaged gzip",
       withKeys({{"textureImageData", "<string>H4sIAAAAAAAAA+3BAQ0AAADCoPdPbQ8H</string>"}},
                {"textureFileName"}),
       Outcome::Usable},
      {"not base64", withKeys({{"textureImageData", "<string>!!!*</string>"}}, {"textureFileName"}),
       Outcome::Usable},
      {"huge size variance", withKeys({{"startParticleSizeVariance", "1e6"}}), Outcome::Usable},
      {"huge particles, as many as allowed, for ever",
       withKeys({{"startParticleSize", "4096"}, {"maxParticles", "5000"}, {"duration", "-1"}}),
       Outcome::Usable},
      {"huge finishing particles", withKeys({{"finishParticleSize", "4096"}}), Outcome::Usable},
      {"many problems at once",
       withKeys({{"maxParticles", "99999999"},
                 {"angle", "nan"},
                 {"startParticleSize", "-1"},
                 {"textureImageData", "<string>%%%</string>"}},
                {"textureFileName", "speed"}),
       Outcome::Clamped},
  };
}

// The cases share one file name, so each round must read the new contents. The log is checked
// right after create, before a frame runs: the line has to come from loading, and several problems
// still make just one.
TEST_F(LoadingTest, DamagedOrHostileFilesGiveAnEmptyOrClampedSystemAndOneLogLine) {
  for (const Hostile& h : hostileFiles()) {
    SCOPED_TRACE(h.name);
    logs.clear();
    writeFile("hostile.plist", h.contents);
    ParticleSystem* system = ParticleSystem::create(*engine, "hostile.plist");
    ASSERT_NE(system, nullptr);
    EXPECT_EQ(logs.size(), 1u);
    scene->addChild(system);
    // Long enough for slow rows too: "missing keys" has 10 particles over 1 s, a rate of 10 a
    // second, so about 5 by now.
    run(0.5f);
    switch (h.outcome) {
      case Outcome::Empty:
        EXPECT_EQ(system->getParticleCount(), 0);
        EXPECT_TRUE(system->isFinished());
        break;
      case Outcome::Clamped:
        EXPECT_EQ(system->getTotalParticles(), ParticleConfig::kMaxParticles);
        EXPECT_GT(system->getParticleCount(), 0);
        break;
      case Outcome::Usable:
        EXPECT_GT(system->getParticleCount(), 0);
        break;
    }
    // Drawable in a frame: the particles together cover a bounded area.
    double covered = 0;
    for (const Particle& p : system->particles()) {
      ASSERT_TRUE(std::isfinite(p.position.x) && std::isfinite(p.position.y));
      // Also fails for NaN, which is never greater or equal; an infinite size gets past here but
      // makes covered infinite and fails the bound below.
      ASSERT_GE(p.size, 0);
      // Takes the size as the side of a square, widened to double before multiplying. One particle
      // of 4096 covers 16777216, so 5000 of them would reach about 84 billion: their number or
      // their size has to be held down.
      covered += double(p.size) * p.size;
    }
    EXPECT_LE(covered, ParticleConfig::kMostCoverage);
    system->removeFromParent();
  }
}

// create returns a system even when there is no file, so the caller gets an object with room for 0
// particles rather than null.
TEST_F(LoadingTest, AMissingFileIsAnEmptySystemAndOneLogLine) {
  ParticleSystem* system = ParticleSystem::create(*engine, "nowhere.plist");
  ASSERT_NE(system, nullptr);
  ASSERT_EQ(logs.size(), 1u);
  EXPECT_NE(logs[0].find("nowhere.plist"), std::string::npos);
  EXPECT_EQ(system->getTotalParticles(), 0);
}

// The files the game plays, each with its own picture; bursts end, streams go on.
TEST_F(LoadingTest, EveryGameFileLoadsWithItsPicture) {
  // Replaces the fixture's folder with the game's own, so no test picture can fill in for a
  // missing one.
  engine->files().setSearchPaths({POBBLEWICK_ASSET_DIR});
  struct GameFile {
    const char* name;
    bool endless;
  } files[] = {
      {"Shower.plist", true},       {"Blower.plist", true},         {"BathEffect.plist", false},
      {"FIreParticle.plist", true}, {"OilParticle.plist", false},   {"ToolCompleted.plist", false},
      {"ToolFinish.plist", false},  {"ToolComplete3.plist", false}, {"Tool_Completion_Particle.plist", false},
      {"particle.plist", true}};
  for (const GameFile& f : files) {
    SCOPED_TRACE(f.name);
    ParticleSystem* system = ParticleSystem::create(*engine, f.name);
    // logs is not cleared between files, so a line from one file also fails the files after it.
    EXPECT_TRUE(logs.empty()) << logs[0];
    ASSERT_NE(system->getTexture(), nullptr);
    EXPECT_FALSE(system->getTexture()->isPlaceholder());
    scene->addChild(system);
    run(0.2f);
    // More than 5 in 0.2 s asks for a rate above about 25 a second, so a file that loads but
    // hardly emits fails.
    EXPECT_GT(system->getParticleCount(), 5);
    // Brings this system to 10 s, by which time a burst must have stopped emitting and lost its
    // last particle.
    run(9.8f);
    EXPECT_EQ(system->isFinished(), !f.endless);
  }
}

}  // namespace
}  // namespace engine::testing
