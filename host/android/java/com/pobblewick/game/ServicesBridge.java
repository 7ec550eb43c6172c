package com.pobblewick.game;

import java.util.ArrayList;
import java.util.List;

/**
 * What the game asks of the Java side. The Android activity installs a
 * handler that shows the ads and shares pictures; without one the requests
 * are kept in order, for tests and for logging.
 */
public final class ServicesBridge {
  public interface Handler {
    void request(String what);
  }

  private static final List<String> requests = new ArrayList<>();
  private static Handler handler;

  private ServicesBridge() {}

  public static synchronized void setHandler(Handler h) { handler = h; }

  public static synchronized List<String> requests() { return new ArrayList<>(requests); }

  private static synchronized void request(String what) {
    requests.add(what);
    if (handler != null) handler.request(what);
  }

  public static void platformSetup() { request("setup"); }
  public static void showBanner(int position) { request("banner " + position); }
  public static void showInterstitial() { request("interstitial"); }
  public static void showRewardedVideo() { request("rewarded video"); }
  public static void showFullScreenAd() { request("full screen ad"); }
  public static void shareImage(String path) { request("share " + path); }
}
