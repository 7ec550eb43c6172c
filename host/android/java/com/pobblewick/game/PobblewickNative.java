package com.pobblewick.game;

import java.nio.ByteBuffer;

/**
 * The native game. The thread that draws (a GLSurfaceView renderer's thread)
 * calls nativeInit whenever its surface is made or changes size, and
 * nativeRender then nativeCopyFrame every frame; those two do nothing on any
 * other thread than the latest nativeInit's. nativeOnPause and
 * nativeOnResume silence and restore the sound at once from any thread;
 * every other call may come from any thread and reaches the game at the start
 * of the next frame.
 */
public final class PobblewickNative {
  private PobblewickNative() {}

  public static native void nativeSetup();
  /** The first call launches the game; later calls only give it the new surface size. */
  public static native void nativeInit(int width, int height, String assetDir, String writableDir);
  public static native void nativeRender(float dt);
  /** The size of the frame nativeCopyFrame fills, in pixels. */
  public static native int nativeFrameWidth();
  public static native int nativeFrameHeight();
  /**
   * Copies the latest frame, RGBA rows from the top (Bitmap.Config.ARGB_8888's
   * byte order), into a direct, writable buffer of at least width * height * 4
   * bytes; false, with a log line and the buffer untouched, for any other.
   */
  public static native boolean nativeCopyFrame(ByteBuffer directBuffer);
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
