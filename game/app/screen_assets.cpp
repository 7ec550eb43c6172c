/*
 * Builds, for each screen, the flat list of file names it will need. Each public function starts
 * from an empty vector, appends fixed and numbered names through the helpers below, and returns
 * it, so nothing is kept between calls. The wash and repair lists share one common part, which in
 * turn includes everything the car itself draws.
 */
#include "game/app/screen_assets.h"

#include <initializer_list>

#include "game/framework/game_counts.h"
#include "game/framework/numbered_name.h"
#include "game/framework/sounds.h"

namespace game {
namespace {

void add(std::vector<std::string>& names, std::initializer_list<const char*> more) {
  names.insert(names.end(), more.begin(), more.end());
}

// format with each number from 1 to count.
void addNumbered(std::vector<std::string>& names, const char* format, int count) {
  // Numbers start at 1: "Main_Object_%d.png" with a count of 4 gives Main_Object_1.png to
  // Main_Object_4.png. A count of zero adds nothing.
  for (int i = 1; i <= count; ++i) names.push_back(numberedName(format, i));
}

// These names mirror the pictures Car::init creates, so a picture added there belongs here too, or
// it is not decoded ahead of the screen. Car 3 gives Car_3.png, Car_3_Dirt.png and so on.
void addCar(std::vector<std::string>& names, int car) {
  for (const char* format : {"Car_%d.png", "Car_Shine_%d.png", "Car_%d_Dirt.png", "Car_Water_%d.png",
                             "Water_Down_%d.png", "Repair_Oil_%d.png"})
    names.push_back(numberedName(format, car));
  // Numbered by scratch, not by car: the same scratch pictures serve all car models.
  addNumbered(names, "Repair_Scratch_%d.png", kCarScratchCount);
  // Wash_Tool_Use_4.png doubles as the car's rinse spray, so the repair list needs it as well.
  add(names, {"Repair_Oil_Track.png", "Tire.png", "Dirt.png", "Water_Tyre.png", "SopeBubble.png",
              "Wash_Tool_Use_4.png"});
}

// Both picture arguments are patterns with one %d, filled with the tool number; the two play
// screens differ in these patterns and in what they append afterwards.
void addPlayScreen(std::vector<std::string>& names, int car, const char* trayPicture,
                   const char* usePicture) {
  add(names, {"Wash_bg.png", "LS_next.png", "Wash_Btn_up_1.png", "Hand.png", "Arrow.png"});
  addCar(names, car);
  addNumbered(names, trayPicture, kPlayToolCount);
  addNumbered(names, usePicture, kPlayToolCount);
  add(names, {"ToolCompleted.plist", "ToolFinish.plist", "ToolComplete3.plist", "car horn.mp3", "nice.mp3",
              "particles_sparkle_small.mp3", "button_press.mp3"});
}

}  // namespace

std::vector<std::string> mainScreenAssets(int) {
  std::vector<std::string> names;
  add(names, {"Mainscreen_BG.png", "Mainscreen_BG_portrait_sun.png", "Mainscreen_BG_portrait_edge.png",
              "Mainscreen_Play.png", "Mainscreen_SoundOn.png", "Mainscreen_SoundOff.png",
              "Mainscreen_More.png", "Mainscreen_Share.png", "Mainscreen_Title.png", "MS_kid.png",
              "Shower.plist", "Tool_Completion_Particle.plist", "button_press.mp3", "Dressup Particle.mp3"});
  addNumbered(names, "Main_Object_%d.png", 4);
  return names;
}

std::vector<std::string> carChoiceAssets(int) {
  std::vector<std::string> names;
  add(names, {"Level_bg.png", "LS_next.png", "LS_home.png", "LS_home_hanger.png", "video.png",
              "Tool_Completion_Particle.plist", "button_press.mp3"});
  addNumbered(names, "Car_Thumb_%d.png", kCarCount);
  return names;
}

std::vector<std::string> washAssets(int car) {
  std::vector<std::string> names;
  addPlayScreen(names, car, "Wash_tool%d.png", "Wash_Tool_Use_%d.png");
  add(names, {"Wash_tool3_use2.png", "Wash_tool4_use2.png", "Shower.plist", "Blower.plist", "spa_shower.mp3",
              "rub1.mp3", "TOOL_BLOWER.mp3"});
  return names;
}

std::vector<std::string> repairAssets(int car) {
  std::vector<std::string> names;
  addPlayScreen(names, car, "Repair_tool%d.png", "Repair_tool%d_use.png");
  add(names,
      {"Repair_Tire_1.png", "Repair_Tire_2.png", "Repair_Tire_3.png", "Repair_tool1_use2.png",
       "Repair_tool3_use1.png", "OilParticle.plist", "FIreParticle.plist", "BathEffect.plist", "spray.mp3",
       "hammer.mp3", "oil.mp3", "brush.mp3", "welder.mp3", "rub1.mp3", "balloon-pop_GJ9b1hEd.mp3"});
  return names;
}

}  // namespace game
