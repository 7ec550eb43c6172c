package com.pobblewick.game;

/**
 * The native game. The activity's GL thread calls nativeInit once and
 * nativeRender every frame; every other call may come from any thread and
 * reaches the game at the start of the next frame.
 */
public final class PobblewickNative {
  private PobblewickNative() {}

  public static native void nativeSetup();
  public static native void nativeInit(int width, int height, String assetDir, String writableDir);
  public static native void nativeRender(float dt);
  public static native void nativeOnPause();
  public static native void nativeOnResume();
  public static native void nativeTouchBegan(int id, float x, float y);
  public static native void nativeTouchMoved(int id, float x, float y);
  public static native void nativeTouchEnded(int id, float x, float y);
  public static native void nativeTouchCancelled(int id, float x, float y);
  public static native void nativeBackKeyReleased();

  // Callbacks of the ads and video services.
  public static native void rewardGranted();
  public static native void rewardFailed();
  public static native void adViewScaleUp(float ratio);
  public static native void adViewScaleDown();
  public static native void fullScreenAdPreloaded();
  public static native void videoServiceOneViewed();
  public static native void videoServiceTwoViewed();
  public static native void interstitialPreloaded();
  public static native void interstitialRewardGranted();
  public static native void fullScreenServiceVideoViewed();
  public static native void videoPlayerFinished();
}
