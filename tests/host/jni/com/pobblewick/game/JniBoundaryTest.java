package com.pobblewick.game;

import java.nio.ByteBuffer;
import java.nio.channels.FileChannel;
import java.nio.file.Files;
import java.nio.file.Path;
import java.nio.file.StandardOpenOption;
import java.util.ArrayList;
import java.util.HashSet;
import java.util.List;
import java.util.Set;

/**
 * Loads the shipped native game into this JVM, runs it through the entry
 * points the Android activity uses with the real SDL backend (software
 * drawing off screen, SDL's dummy sound driver), and checks what reaches the
 * Java side: the frames, the services requests and the odd lifecycle calls.
 * Usage: JniBoundaryTest LIBRARY PROBE_LIBRARY ASSET_DIR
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

  /** A tap in screen pixels (y down), as the activity's touch handler sends it. */
  private static void tap(float x, float y) {
    PobblewickNative.nativeTouchBegan(0, x, y);
    frames(1);
    PobblewickNative.nativeTouchEnded(0, x, y);
    frames(1);
  }

  private static boolean requested(String prefix) {
    return ServicesBridge.requests().stream().anyMatch(r -> r.startsWith(prefix));
  }

  private static long countRequests(String prefix) {
    return ServicesBridge.requests().stream().filter(r -> r.startsWith(prefix)).count();
  }

  /** How many distinct colours the frame holds; a blank frame has one. */
  private static int coloursInFrame() {
    int w = PobblewickNative.nativeFrameWidth(), h = PobblewickNative.nativeFrameHeight();
    ByteBuffer frame = ByteBuffer.allocateDirect(w * h * 4);
    if (!PobblewickNative.nativeCopyFrame(frame)) return 0;
    Set<Integer> colours = new HashSet<>();
    for (int i = 0; i < w * h && colours.size() < 1000; i += 7) colours.add(frame.getInt(i * 4));
    return colours.size();
  }

  private static final byte UNTOUCHED = 0x5A;

  private static ByteBuffer filled(ByteBuffer buffer) {
    for (int i = 0; i < buffer.capacity(); ++i) buffer.put(i, UNTOUCHED);
    return buffer;
  }

  /** A frame copy into a buffer of each size around the frame's: short is refused, bytes past the frame untouched. */
  private static void copyIntoBuffersAroundTheFrameSize() {
    final int frameBytes = PobblewickNative.nativeFrameWidth() * PobblewickNative.nativeFrameHeight() * 4;
    final int[][] cases = {{0, 0}, {16, 0}, {frameBytes - 4, 0}, {frameBytes - 1, 0}, {frameBytes, 1},
        {frameBytes + 1, 1}, {frameBytes + 4096, 1}};
    for (int[] c : cases) {
      ByteBuffer buffer = filled(ByteBuffer.allocateDirect(c[0]));
      final boolean copied = PobblewickNative.nativeCopyFrame(buffer);
      boolean pastUntouched = true;
      for (int i = frameBytes; i < c[0]; ++i) pastUntouched &= buffer.get(i) == UNTOUCHED;
      final boolean written = c[0] > 0 && buffer.get(0) != UNTOUCHED;
      final int past = c[0] - frameBytes;
      check(copied == (c[1] == 1) && written == copied && pastUntouched, "a frame buffer of " + c[0] + " bytes (w*h*4 "
          + (past < 0 ? "- " : "+ ") + Math.abs(past) + ") is "
          + (c[1] == 1 ? "filled, no byte past the frame" : "refused, untouched"));
    }
  }

  /** Buffers that must not be written: each refused, none changed and the JVM alive. */
  private static void copyIntoReadOnlyBuffers(Path data) throws Exception {
    final int frameBytes = PobblewickNative.nativeFrameWidth() * PobblewickNative.nativeFrameHeight() * 4;
    ByteBuffer under = filled(ByteBuffer.allocateDirect(frameBytes));
    check(!PobblewickNative.nativeCopyFrame(under.asReadOnlyBuffer()) && under.get(0) == UNTOUCHED,
        "a read-only view of a direct buffer is refused and nothing is written under it");
    Path file = data.resolve("mapped-frame");
    Files.write(file, new byte[frameBytes]);
    try (FileChannel channel = FileChannel.open(file, StandardOpenOption.READ)) {
      ByteBuffer mapped = channel.map(FileChannel.MapMode.READ_ONLY, 0, frameBytes);
      check(!PobblewickNative.nativeCopyFrame(mapped), "a file mapped read-only is refused (writing it would crash)");
    }
    check(Files.readAllBytes(file)[0] == 0, "and the mapped file is unchanged");
  }

  /** Records what the game asks for; a shared picture must exist when the request arrives. */
  private static final class RecordingHandler implements ServicesBridge.Handler {
    final List<String> shared = new ArrayList<>();
    final List<Boolean> sharedExisted = new ArrayList<>();
    int leaves = 0;

    public void platformSetup() {}
    public void showBanner(int position) {}
    public void showInterstitial() {}
    public void showRewardedVideo() {}
    public void showFullScreenAd() {}
    public void showAlert(String title, String message) {}
    public void openUrl(String url) {}
    public void shareImage(String path) {
      shared.add(path);
      sharedExisted.add(Files.isRegularFile(Path.of(path)));
    }
    public void leaveGame() { ++leaves; }
  }

  public static void main(String[] args) throws Exception {
    System.load(Path.of(args[0]).toAbsolutePath().toString());
    System.load(Path.of(args[1]).toAbsolutePath().toString());
    String assets = args[2];
    Path data = Files.createTempDirectory("pobblewick-jni");
    RecordingHandler handler = new RecordingHandler();
    ServicesBridge.setHandler(handler);

    PobblewickNative.nativeRender(FRAME);  // before any init: nothing to run, no crash
    PobblewickNative.nativeSetup();
    PobblewickNative.nativeInit(1024, 768, assets, data.toString());
    check(ServicesBridge.requests().contains("setup"), "launch calls the platform set-up hook on the Java side");
    check(JniTestProbe.storedBool("iscar1Locked"), "a fresh install locks car 2");
    check(PobblewickNative.nativeFrameWidth() == 1024 && PobblewickNative.nativeFrameHeight() == 768,
        "a landscape screen gets a 1024 x 768 frame");

    frames(30);
    check(JniTestProbe.lastDrawCalls() > 0, "the splash is drawn through the SDL device");
    final int splashColours = coloursInFrame();
    check(splashColours > 8, "the splash frame read back is a picture (" + splashColours + " colours)");
    check(JniTestProbe.soundDeviceOpen(), "the real mixer opened a sound device");

    frames(300);  // the splash hands over to the main screen after 3 s; its buttons arrive
    check(JniTestProbe.lastDrawCalls() > 3, "the main screen is drawn (" + JniTestProbe.lastDrawCalls() + " calls)");
    check(coloursInFrame() > 100, "the main screen frame read back is a full picture");
    check(JniTestProbe.musicPlaying() && !JniTestProbe.soundSilent(), "the background music plays");
    check(requested("banner "), "the game's banner request reaches the Java bridge class");
    check(!PobblewickNative.nativeCopyFrame(ByteBuffer.allocate(1024 * 768 * 4)), "a heap buffer is refused");
    copyIntoBuffersAroundTheFrameSize();
    copyIntoReadOnlyBuffers(data);

    tap(131, 768 - 700);  // the More button, top left (the screen is narrowed to 85 %)
    check(requested("open https://"), "More asks the Java side to open the store page");
    tap(896, 768 - 600);  // the Share button, right
    frames(2);
    check(handler.shared.size() == 1 && handler.shared.get(0).endsWith("ScreenShot.png"),
        "Share hands the Java side the screenshot's path");
    check(handler.sharedExisted.equals(List.of(true)), "the screenshot exists when the share request arrives");

    JniTestProbe.askForCar(1);
    PobblewickNative.rewardGranted();
    check(JniTestProbe.storedBool("iscar1Locked"), "a callback waits for the next frame");
    frames(1);
    check(!JniTestProbe.storedBool("iscar1Locked"), "reward granted clears the lock key");
    check(!JniTestProbe.storedBoolOnDisk("iscar1Locked"), "and flushes it to the store file");

    PobblewickNative.rewardFailed();
    frames(1);
    check(ServicesBridge.requests().contains("alert Alert: Video not available, Please try after some time"),
        "reward failed shows the alert on the Java side, with the exact title and message");

    PobblewickNative.adViewScaleUp(0.9f);
    frames(32);
    check(Math.abs(JniTestProbe.runningSceneScaleY() - 0.9f) < 1e-4, "scale-up 0.9 shrinks the running scene");
    PobblewickNative.adViewScaleDown();
    frames(32);
    check(Math.abs(JniTestProbe.runningSceneScaleY() - 1.0f) < 1e-4, "scale-down restores it");

    // A second Java thread hammers a callback while this thread runs frames.
    final int alertsBefore = JniTestProbe.alertCount();
    final int calls = 500;
    Thread other = new Thread(() -> {
      for (int i = 0; i < calls; ++i) PobblewickNative.rewardFailed();
    });
    other.start();
    while (other.isAlive()) frames(1);
    other.join();
    frames(1);
    check(JniTestProbe.alertCount() == alertsBefore + calls, "calls from another thread are queued, none lost or raced");

    // Four more threads call the frame entries while this one draws: they get
    // no frame and no picture, and this thread's frames go on.
    final long framesBeforeOthers = JniTestProbe.totalFrames();
    final int[] othersCopied = {0};
    List<Thread> drawers = new ArrayList<>();
    for (int t = 0; t < 4; ++t) {
      drawers.add(new Thread(() -> {
        ByteBuffer buffer = ByteBuffer.allocateDirect(1024 * 768 * 4);
        for (int i = 0; i < 50; ++i) {
          PobblewickNative.nativeRender(FRAME);
          if (PobblewickNative.nativeCopyFrame(buffer)) synchronized (othersCopied) { ++othersCopied[0]; }
        }
      }));
    }
    for (Thread drawer : drawers) drawer.start();
    int ownFrames = 0;
    for (Thread drawer : drawers) {
      while (drawer.isAlive()) {
        frames(1);
        ++ownFrames;
      }
      drawer.join();
    }
    check(JniTestProbe.totalFrames() == framesBeforeOthers + ownFrames && othersCopied[0] == 0,
        "frames asked for from other threads are refused (" + ownFrames + " of this thread's drawn)");
    check(coloursInFrame() > 100, "and the game draws on from its own thread");

    // The activity goes to the background: silence at once, before any frame.
    final long framesBeforePause = JniTestProbe.totalFrames();
    PobblewickNative.nativeOnPause();
    check(JniTestProbe.soundSilent(), "pause silences the sound at once");
    frames(3);
    check(JniTestProbe.totalFrames() == framesBeforePause, "paused, the game's clock stands still");
    check(JniTestProbe.effectsVolume() == 0.0f, "and its sounds are silent");
    PobblewickNative.nativeOnResume();
    frames(2);
    check(JniTestProbe.totalFrames() == framesBeforePause + 2, "resumed, the game's clock runs again");
    check(JniTestProbe.effectsVolume() == 1.0f, "and its sounds are heard");
    check(!JniTestProbe.soundSilent(), "and the music is heard again");

    // A new GL surface, twice the size: the same game goes on, touches map onto the new size.
    final long framesBefore = JniTestProbe.totalFrames();
    final int texturesBefore = JniTestProbe.textureCount();
    PobblewickNative.nativeInit(2048, 1536, assets, data.toString());
    frames(2);
    check(JniTestProbe.totalFrames() == framesBefore + 2, "a second nativeInit keeps the running game");
    check(JniTestProbe.textureCount() == texturesBefore, "and every texture it had");
    check(coloursInFrame() > 100, "the frame after the new surface is still the full picture");
    final long opened = countRequests("open ");
    tap(262, 1536 - 1400);  // More, in the new surface's pixels
    check(countRequests("open ") == opened + 1, "a touch on the new surface lands on the same button");

    // The activity is made again in the same process: its new renderer thread
    // takes the frames over with its nativeInit, and the old one is refused.
    final long framesBeforeNewThread = JniTestProbe.totalFrames();
    Thread renderer = new Thread(() -> {
      PobblewickNative.nativeInit(2048, 1536, assets, data.toString());
      frames(3);
    });
    renderer.start();
    renderer.join();
    frames(2);
    check(JniTestProbe.totalFrames() == framesBeforeNewThread + 3, "a new renderer thread's nativeInit takes the "
        + "frames over, the old thread's are refused");
    PobblewickNative.nativeInit(2048, 1536, assets, data.toString());
    frames(2);
    check(JniTestProbe.totalFrames() == framesBeforeNewThread + 5, "and the old thread takes them back the same way");

    // Frame times a broken clock could give never hang or break a frame.
    final double gameTimeBefore = JniTestProbe.gameTime();
    for (float dt : new float[] {Float.NaN, Float.POSITIVE_INFINITY, Float.NEGATIVE_INFINITY, -1.0f, 1e30f, 0.0f})
      PobblewickNative.nativeRender(dt);
    final double gameTimeTaken = JniTestProbe.gameTime() - gameTimeBefore;
    check(gameTimeTaken >= 0.0 && gameTimeTaken <= 0.5, "odd frame times move the game's clock by little ("
        + gameTimeTaken + " s)");
    frames(2);
    check(JniTestProbe.lastDrawCalls() > 3 && coloursInFrame() > 100, "odd frame times leave the game drawing");

    PobblewickNative.videoServiceOneViewed();
    PobblewickNative.interstitialPreloaded();
    PobblewickNative.videoPlayerFinished();
    PobblewickNative.fullScreenAdPreloaded();
    frames(1);
    check(ServicesBridge.requests().contains("full screen ad"), "a preloaded full-screen ad is asked to show");

    // Back on the main screen leaves the game: the Java side is asked to finish.
    PobblewickNative.nativeBackKeyReleased();
    frames(1);
    check(handler.leaves == 1, "back on the main screen asks the Java side to leave");
    // The same process starts a new activity: the game starts again from its splash.
    PobblewickNative.nativeSetup();
    PobblewickNative.nativeInit(1024, 768, assets, data.toString());
    frames(30);
    check(JniTestProbe.totalFrames() == 30 && coloursInFrame() > 8, "a new activity after leaving starts the game again");

    System.out.println(checks + " checks, " + failures.size() + " failed");
    // The data folder goes with the run, deepest entries first.
    try (var entries = Files.walk(data)) {
      entries.sorted(java.util.Comparator.reverseOrder()).forEach(p -> p.toFile().delete());
    }
    System.exit(failures.isEmpty() ? 0 : 1);
  }
}
