package com.pobblewick.game;

import java.nio.file.Files;
import java.nio.file.Path;
import java.util.ArrayList;
import java.util.List;

/**
 * Loads the native game into this JVM, runs it headless through the entry
 * points the Android activity uses, and drives every callback role.
 * Usage: JniBoundaryTest LIBRARY ASSET_DIR
 */
public final class JniBoundaryTest {
  private static final float FRAME = 1.0f / 60.0f;
  private static final List<String> failures = new ArrayList<>();
  private static int checks = 0;

  private static void check(boolean ok, String what) {
    ++checks;
    if (!ok) failures.add(what);
    System.out.println((ok ? "ok   " : "FAIL ") + what);
  }

  private static void frames(int n) {
    for (int i = 0; i < n; ++i) PobblewickNative.nativeRender(FRAME);
  }

  public static void main(String[] args) throws Exception {
    System.load(Path.of(args[0]).toAbsolutePath().toString());
    Path data = Files.createTempDirectory("pobblewick-jni");

    PobblewickNative.nativeSetup();
    PobblewickNative.nativeInit(1024, 768, args[1], data.toString());
    check(ServicesBridge.requests().contains("setup"), "launch calls the platform set-up hook on the Java side");
    check(JniTestProbe.storedBool("iscar1Locked"), "a fresh install locks car 2");

    frames(200);  // the splash hands over to the main screen after 3 s
    check(ServicesBridge.requests().stream().anyMatch(r -> r.startsWith("banner ")),
        "the game's banner request reaches the Java bridge class");

    JniTestProbe.askForCar(1);
    PobblewickNative.rewardGranted();
    check(JniTestProbe.storedBool("iscar1Locked"), "a callback waits for the next frame");
    frames(1);
    check(!JniTestProbe.storedBool("iscar1Locked"), "reward granted clears the lock key");
    check(!JniTestProbe.storedBoolOnDisk("iscar1Locked"), "and flushes it to the store file");

    PobblewickNative.rewardFailed();
    frames(1);
    check(JniTestProbe.alertCount() == 1, "reward failed raises one alert");
    check(JniTestProbe.lastAlert().equals("Alert: Video not available, Please try after some time"),
        "with the exact title and message");

    PobblewickNative.adViewScaleUp(0.9f);
    frames(32);
    check(Math.abs(JniTestProbe.runningSceneScaleY() - 0.9f) < 1e-4, "scale-up 0.9 shrinks the running scene");
    PobblewickNative.adViewScaleDown();
    frames(32);
    check(Math.abs(JniTestProbe.runningSceneScaleY() - 1.0f) < 1e-4, "scale-down restores it");

    // A second Java thread hammers a callback while this thread runs frames.
    final int calls = 500;
    Thread other = new Thread(() -> {
      for (int i = 0; i < calls; ++i) PobblewickNative.rewardFailed();
    });
    other.start();
    while (other.isAlive()) frames(1);
    other.join();
    frames(1);
    check(JniTestProbe.alertCount() == 1 + calls, "calls from another thread are queued, none lost or raced");

    final long framesBeforePause = JniTestProbe.totalFrames();
    PobblewickNative.nativeOnPause();
    frames(3);
    check(JniTestProbe.totalFrames() == framesBeforePause, "paused, the game's clock stands still");
    check(JniTestProbe.effectsVolume() == 0.0f, "and its sounds are silent");
    PobblewickNative.nativeOnResume();
    frames(2);
    check(JniTestProbe.totalFrames() == framesBeforePause + 2, "resumed, the game's clock runs again");
    check(JniTestProbe.effectsVolume() == 1.0f, "and its sounds are heard");
    PobblewickNative.videoServiceOneViewed();
    PobblewickNative.interstitialPreloaded();
    PobblewickNative.videoPlayerFinished();
    PobblewickNative.fullScreenAdPreloaded();
    frames(1);
    check(ServicesBridge.requests().contains("full screen ad"), "a preloaded full-screen ad is asked to show");

    System.out.println(checks + " checks, " + failures.size() + " failed");
    System.exit(failures.isEmpty() ? 0 : 1);
  }
}
