/*
 * Keeps the fixed landscape positions for the five car models and writes them onto a Car's
 * sprites. applyCarLayout finds the row by car number, then sends each position through carPlace,
 * which shifts it by the distance between the current screen centre and the landscape one. The
 * rows are constant data, so pointers to them stay valid for the whole run. The car must have
 * created its sprites before a row is applied.
 */
#include "game/car/car_layout.h"

#include "engine/scene/director.h"
#include "engine/scene/sprite.h"
#include "game/car/car.h"
#include "game/framework/screen_shape.h"

namespace game {
namespace {

// The reference point for all the rows. A position is really an offset from here, so changing this
// constant would move every car on every screen.
constexpr engine::Vec2 kLandscapeCentre{512.0f, 384.0f};

// Entry i is the place of bubble i, and the array's length sets how many bubbles the car uses.
// These 25 entries fill bubbles 0 to 24. No list may be longer than Car::kBubbleCount (50),
// because applyCarLayout indexes the sprites by the list's size.
constexpr engine::Vec2 kBubbles1[] = {
    {141.61f, 278.11f}, {152.59f, 345.00f}, {194.52f, 351.99f}, {243.44f, 365.96f}, {294.36f, 385.93f},
    {340.28f, 412.89f}, {391.20f, 425.87f}, {462.08f, 432.85f}, {544.95f, 428.86f}, {639.79f, 399.91f},
    {734.64f, 356.98f}, {815.50f, 350.99f}, {888.38f, 293.08f}, {355.26f, 339.01f}, {441.12f, 345.00f},
    {527.97f, 341.01f}, {612.84f, 329.02f}, {661.75f, 320.04f}, {397.19f, 267.13f}, {466.08f, 267.13f},
    {544.95f, 265.13f}, {635.80f, 264.13f}, {518.99f, 364.97f}, {879.40f, 266.13f}, {132.63f, 305.06f}};
// 23 places, so bubbles 23 to 49 stay parked for car 2.
constexpr engine::Vec2 kBubbles2[] = {
    {251.43f, 415.95f}, {197.52f, 344.07f}, {336.29f, 426.93f}, {381.22f, 469.86f}, {427.14f, 494.82f},
    {503.02f, 477.85f}, {567.91f, 461.87f}, {643.78f, 439.91f}, {732.64f, 420.94f}, {798.53f, 382.00f},
    {811.51f, 315.11f}, {407.17f, 390.99f}, {477.06f, 398.98f}, {551.94f, 385.00f}, {650.77f, 404.97f},
    {416.16f, 368.03f}, {500.02f, 327.09f}, {558.92f, 329.09f}, {593.87f, 360.04f}, {434.13f, 322.10f},
    {577.89f, 293.15f}, {517.99f, 296.14f}, {437.12f, 290.15f}};
// 35 places, shared with car 4 as the longest list.
constexpr engine::Vec2 kBubbles3[] = {
    {185.54f, 261.20f}, {215.49f, 331.09f}, {224.47f, 405.96f}, {232.46f, 490.82f}, {244.44f, 529.76f},
    {304.34f, 538.75f}, {379.22f, 543.74f}, {453.10f, 538.75f}, {528.97f, 537.75f}, {596.86f, 536.75f},
    {660.76f, 524.77f}, {326.31f, 454.88f}, {297.35f, 389.99f}, {406.18f, 446.90f}, {478.06f, 453.89f},
    {567.91f, 438.91f}, {639.79f, 440.91f}, {703.69f, 460.87f}, {369.24f, 363.03f}, {295.36f, 349.06f},
    {448.11f, 360.04f}, {528.97f, 354.05f}, {611.84f, 347.06f}, {692.70f, 358.04f}, {761.59f, 365.03f},
    {795.53f, 332.09f}, {825.49f, 262.20f}, {413.16f, 279.17f}, {495.03f, 272.18f}, {587.88f, 282.17f},
    {587.88f, 256.21f}, {531.97f, 243.23f}, {464.08f, 233.25f}, {419.15f, 485.83f}, {548.94f, 454.88f}};
constexpr engine::Vec2 kBubbles4[] = {
    {171.56f, 365.20f}, {196.52f, 420.11f}, {187.54f, 465.03f}, {180.55f, 527.93f}, {171.56f, 598.81f},
    {240.45f, 596.81f}, {306.34f, 604.80f}, {373.23f, 610.79f}, {448.11f, 610.79f}, {534.96f, 603.80f},
    {605.85f, 605.80f}, {674.73f, 601.81f}, {740.63f, 595.82f}, {274.39f, 513.95f}, {272.40f, 453.05f},
    {353.26f, 514.95f}, {427.14f, 524.93f}, {509.01f, 518.94f}, {586.88f, 511.95f}, {653.77f, 517.94f},
    {736.63f, 517.94f}, {771.57f, 524.93f}, {361.25f, 450.06f}, {448.11f, 431.09f}, {513.00f, 441.07f},
    {594.86f, 442.07f}, {682.72f, 431.09f}, {759.59f, 440.07f}, {843.46f, 442.07f}, {432.13f, 399.14f},
    {481.05f, 363.20f}, {563.92f, 363.20f}, {633.80f, 372.18f}, {691.71f, 377.18f}, {696.70f, 469.02f}};
// 20 places, the shortest list. Code that goes through the bubbles of a car should take the count
// from its row, since higher indexes are parked out of place.
constexpr engine::Vec2 kBubbles5[] = {
    {276.39f, 361.95f}, {218.48f, 287.08f}, {337.29f, 403.89f}, {376.22f, 434.83f}, {434.13f, 435.83f},
    {513.00f, 433.84f}, {566.91f, 422.85f}, {653.77f, 390.91f}, {724.65f, 351.97f}, {368.24f, 331.01f},
    {437.12f, 339.99f}, {514.00f, 348.98f}, {604.85f, 333.00f}, {671.74f, 351.97f}, {785.55f, 267.11f},
    {416.16f, 239.16f}, {482.05f, 244.15f}, {541.95f, 255.13f}, {599.86f, 246.14f}, {482.05f, 328.01f}};

// car, layer y, body row, tyres, oil track, oil spot, scratches, sprays, bubbles
constexpr CarLayout kCarLayouts[] = {
    {1,
     -150.0f,
     CarBodyRow{344.0f, 334.0f},
     {{272.40f, 240.17f}, {768.58f, 241.17f}},
     {181.54f, 373.02f},
     {163.57f, 384.00f},
     {{289.37f, 334.02f},
      {435.13f, 378.94f},
      {515.99f, 283.10f},
      {679.73f, 335.02f},
      {320.32f, 454.82f},
      {553.93f, 364.97f}},
     {{219.48f, 162.35f}, {393.20f, 162.35f}, {628.81f, 162.35f}, {810.51f, 162.35f}},
     kBubbles1},
    {2,
     -167.0f,
     std::nullopt,
     {{305.34f, 276.14f}, {709.68f, 276.14f}},
     {383.21f, 377.01f},
     {371.23f, 384.00f},
     {{483.05f, 304.13f},
      {571.90f, 349.06f},
      {290.37f, 384.00f},
      {708.68f, 394.98f},
      {435.13f, 355.05f},
      {210.50f, 365.03f}},
     {{229.47f, 197.31f}, {427.14f, 197.31f}, {623.82f, 197.31f}, {808.51f, 197.31f}},
     kBubbles2},
    {3,
     -160.0f,
     CarBodyRow{404.0f, 404.0f},
     {{312.33f, 251.25f}, {718.66f, 251.25f}},
     {213.49f, 382.00f},
     {198.52f, 388.99f},
     {{248.43f, 358.04f},
      {418.16f, 368.03f},
      {499.02f, 239.24f},
      {567.91f, 320.11f},
      {796.53f, 351.05f},
      {444.11f, 304.13f}},
     {{207.50f, 191.32f}, {393.20f, 191.32f}, {622.82f, 191.32f}, {814.50f, 191.32f}},
     kBubbles3},
    {4,
     -230.0f,
     CarBodyRow{484.0f, 484.0f},
     {{325.31f, 322.27f}, {811.51f, 322.27f}},
     {160.58f, 417.94f},
     {146.60f, 417.94f},
     {{221.48f, 587.67f},
      {183.54f, 494.82f},
      {560.92f, 541.74f},
      {791.54f, 445.90f},
      {407.17f, 424.93f},
      {588.87f, 369.02f}},
     {{198.52f, 234.25f}, {407.17f, 234.25f}, {626.81f, 234.25f}, {835.47f, 234.25f}},
     kBubbles4},
    {5,
     -140.0f,
     CarBodyRow{334.0f, 334.0f},
     {{312.33f, 231.17f}, {712.67f, 230.17f}},
     {399.19f, 337.08f},
     {377.01f, 340.87f},
     {{350.27f, 344.30f},
      {518.99f, 320.34f},
      {444.11f, 229.48f},
      {654.77f, 326.33f},
      {557.93f, 232.48f},
      {412.17f, 293.38f}},
     {{226.47f, 158.37f}, {415.16f, 158.37f}, {634.80f, 158.37f}, {824.49f, 158.37f}},
     kBubbles5},
};

}  // namespace

// Matches on the stored number rather than the array index, so the order of the rows is free but
// each number should appear once: the first match wins. For 0 or 6 the result is null and the
// caller has to check it.
const CarLayout* carLayoutFor(int carNumber) {
  for (const CarLayout& row : kCarLayouts)
    if (row.carNumber == carNumber) return &row;
  return nullptr;
}

// In landscape the two centres cancel out and the position is unchanged. In portrait, with the
// centre at (384, 512), car 1's left tyre goes from (272.40, 240.17) to (144.40, 368.17): 128 to
// the left and 128 up.
engine::Vec2 carPlace(engine::Vec2 landscape) {
  return landscape + screenCentre() - kLandscapeCentre;
}

// Sets positions only; visibility, opacity and scale stay as they were. The row's layerY is not
// used here: it belongs to the layer as a whole, and a screen can read it through carLayoutFor.
void applyCarLayout(Car& car, int carNumber) {
  const CarLayout* row = carLayoutFor(carNumber);
  if (!row) return;
  // Every sprite goes through the same shift, which keeps the parts in place on the body in both
  // orientations.
  auto place = [](engine::Sprite* sprite, engine::Vec2 landscape) {
    sprite->setPosition(carPlace(landscape));
  };
  // The four layers get one common position because their pictures overlay each other. Without a
  // body row they keep the one given in Car::init.
  if (row->body) {
    for (engine::Sprite* layer : {car.carBody, car.carDirt, car.carWater, car.waterDown})
      place(layer, {kLandscapeCentre.x, row->body->bodyY});
    // The shine has its own height: for car 1 it lies at 334, 10 points below the body at 344.
    place(car.carShine, {kLandscapeCentre.x, row->body->shineY});
  }
  // Tyre dirt and water need no entry, being children that move with their tyre.
  for (int i = 0; i < 2; ++i) place(car.tire[i], row->tire[i]);
  place(car.oilTrack, row->oilTrack);
  place(car.oilSpot, row->oilSpot);
  // The bounds here and below are the sizes of the row's arrays. Car's kScratchCount and
  // kFoamCount must not be smaller, or these loops would run past its sprites.
  for (int i = 0; i < 6; ++i) place(car.scratch[i], row->scratch[i]);
  for (int i = 0; i < 4; ++i) place(car.foam[i], row->foam[i]);
  // Bubbles beyond the list are left untouched, so this relies on Car::init having parked them.
  for (size_t i = 0; i < row->bubbles.size(); ++i) place(car.bubble[i], row->bubbles[i]);
}

}  // namespace game
