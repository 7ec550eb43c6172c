"""Every interface picture by its file name in assets/, with the function that draws it."""

import backgrounds
import buttons
import logo
import hints
import mainscreen
import repair_tools as repair
import wash_tools as wash

ALL = {
    "default.png": backgrounds.splash,
    "Mainscreen_BG.png": backgrounds.main_background,
    "Level_bg.png": backgrounds.level_background,
    "Wash_bg.png": backgrounds.wash_background,
    "Mainscreen_Title.png": logo.title,
    "Mainscreen_Play.png": buttons.play,
    "Mainscreen_SoundOn.png": buttons.sound_on,
    "Mainscreen_SoundOff.png": buttons.sound_off,
    "Mainscreen_More.png": buttons.more,
    "Mainscreen_Share.png": buttons.share,
    "LS_next.png": buttons.next_arrow,
    "LS_home.png": buttons.home,
    "LS_home_hanger.png": buttons.home_hanger,
    "video.png": buttons.video_badge,
    "Wash_Btn_up_1.png": buttons.tray_pad,
    "Main_Object_1.png": mainscreen.van,
    "Main_Object_2.png": mainscreen.shower_post,
    "Main_Object_3.png": mainscreen.wheel,
    "Main_Object_4.png": mainscreen.wheel,
    "MS_kid.png": mainscreen.kid,
    "Wash_tool1.png": wash.shower_tray,
    "Wash_tool2.png": wash.soap_tray,
    "Wash_tool3.png": wash.scrubber_tray,
    "Wash_tool4.png": wash.rinse_tray,
    "Wash_tool5.png": wash.dryer_tray,
    "Wash_tool6.png": wash.polisher_tray,
    "Wash_Tool_Use_1.png": wash.shower_use,
    "Wash_Tool_Use_2.png": wash.soap_use,
    "Wash_Tool_Use_3.png": wash.scrubber_use(0),
    "Wash_tool3_use2.png": wash.scrubber_use(1),
    "Wash_Tool_Use_4.png": wash.rinse_use(0),
    "Wash_tool4_use2.png": wash.rinse_use(1),
    "Wash_Tool_Use_5.png": wash.dryer_use,
    "Wash_Tool_Use_6.png": wash.polisher_use,
    "Repair_tool1.png": repair.pump_tray,
    "Repair_tool2.png": repair.hammer_tray,
    "Repair_tool3.png": repair.oil_tray,
    "Repair_tool4.png": repair.brush_tray,
    "Repair_tool5.png": repair.torch_tray,
    "Repair_tool6.png": repair.polisher_tray,
    "Repair_tool1_use.png": repair.pump_use,
    "Repair_tool2_use.png": repair.hammer_use,
    "Repair_tool3_use.png": repair.oil_use,
    "Repair_tool4_use.png": repair.brush_use,
    "Repair_tool5_use.png": repair.torch_use,
    "Repair_tool6_use.png": repair.polisher_use,
    "Repair_tool1_use2.png": repair.gauge,
    "Repair_tool3_use1.png": repair.funnel,
    "Hand.png": hints.hand,
    "Arrow.png": hints.arrow,
}
