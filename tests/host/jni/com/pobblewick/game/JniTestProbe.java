package com.pobblewick.game;

/** Reads the game's state from the test library. */
final class JniTestProbe {
  private JniTestProbe() {}

  static native boolean storedBool(String key);
  static native boolean storedBoolOnDisk(String key);
  static native float runningSceneScaleY();
  static native int alertCount();
  static native void askForCar(int position);
  static native int lastDrawCalls();
  static native int textureCount();
  static native long totalFrames();
  static native float effectsVolume();
  static native double gameTime();
  static native boolean soundDeviceOpen();
  static native boolean musicPlaying();
  static native boolean soundSilent();
}
