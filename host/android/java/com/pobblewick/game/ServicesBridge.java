package com.pobblewick.game;

import java.util.ArrayList;
import java.util.List;

/**
 * What the game asks of the Java side, called on the thread that draws. The
 * Android activity installs a handler that shows the ads, the alert box and
 * the web page, shares the picture and finishes itself when asked to leave;
 * the handler must return at once (post to the UI thread). Every request is
 * also kept in order, for tests and for logging.
 */
public final class ServicesBridge {
  public interface Handler {
    void platformSetup();
    void showBanner(int position);
    void showInterstitial();
    void showRewardedVideo();
    void showFullScreenAd();
    /** An alert box with one button. */
    void showAlert(String title, String message);
    /** Open the address in the browser or the store app. */
    void openUrl(String url);
    /** Share the picture at this path (a PNG in the writable folder, already saved). */
    void shareImage(String path);
    /** The player left the game (back on the main screen): finish the activity. */
    void leaveGame();
  }

  private static final List<String> requests = new ArrayList<>();
  private static Handler handler;

  private ServicesBridge() {}

  public static synchronized void setHandler(Handler h) { handler = h; }

  public static synchronized List<String> requests() { return new ArrayList<>(requests); }

  private static synchronized Handler record(String what) {
    requests.add(what);
    return handler;
  }

  public static void platformSetup() {
    Handler h = record("setup");
    if (h != null) h.platformSetup();
  }

  public static void showBanner(int position) {
    Handler h = record("banner " + position);
    if (h != null) h.showBanner(position);
  }

  public static void showInterstitial() {
    Handler h = record("interstitial");
    if (h != null) h.showInterstitial();
  }

  public static void showRewardedVideo() {
    Handler h = record("rewarded video");
    if (h != null) h.showRewardedVideo();
  }

  public static void showFullScreenAd() {
    Handler h = record("full screen ad");
    if (h != null) h.showFullScreenAd();
  }

  public static void showAlert(String title, String message) {
    Handler h = record("alert " + title + ": " + message);
    if (h != null) h.showAlert(title, message);
  }

  public static void openUrl(String url) {
    Handler h = record("open " + url);
    if (h != null) h.openUrl(url);
  }

  public static void shareImage(String path) {
    Handler h = record("share " + path);
    if (h != null) h.shareImage(path);
  }

  public static void leaveGame() {
    Handler h = record("leave");
    if (h != null) h.leaveGame();
  }
}
