// Pictures decoded by the browser's own image decoders on workers, so that no
// frame of the page waits for a decode (the page has no threads of its own).
// The worker turns a picture file's bytes into straight RGBA exactly as they
// are in the file: createImageBitmap without premultiplying or colour
// conversion, then uploaded to a WebGL texture unpremultiplied and read back
// (a 2D canvas would premultiply, which rounds the colours of see-through
// pixels). The game's code asks for a file (browser_picture_decoder.cpp) and
// gets the pixels back in a later event; where the worker cannot decode a
// file it says so, and the game decodes that one itself.
(function () {
  function pictureWorker() {
    var gl = null;
    var texture = null;

    function readPixels(bitmap) {
      if (!gl) {
        gl = new OffscreenCanvas(1, 1).getContext('webgl', {antialias: false, depth: false, stencil: false});
        if (!gl) throw new Error('no WebGL in a worker');
        texture = gl.createTexture();
        gl.bindTexture(gl.TEXTURE_2D, texture);
        gl.texParameteri(gl.TEXTURE_2D, gl.TEXTURE_MIN_FILTER, gl.NEAREST);
        gl.texParameteri(gl.TEXTURE_2D, gl.TEXTURE_MAG_FILTER, gl.NEAREST);
        gl.texParameteri(gl.TEXTURE_2D, gl.TEXTURE_WRAP_S, gl.CLAMP_TO_EDGE);
        gl.texParameteri(gl.TEXTURE_2D, gl.TEXTURE_WRAP_T, gl.CLAMP_TO_EDGE);
        gl.bindFramebuffer(gl.FRAMEBUFFER, gl.createFramebuffer());
        gl.pixelStorei(gl.UNPACK_PREMULTIPLY_ALPHA_WEBGL, false);
        gl.pixelStorei(gl.UNPACK_COLORSPACE_CONVERSION_WEBGL, gl.NONE);
        gl.pixelStorei(gl.UNPACK_FLIP_Y_WEBGL, false);
      }
      gl.texImage2D(gl.TEXTURE_2D, 0, gl.RGBA, gl.RGBA, gl.UNSIGNED_BYTE, bitmap);
      gl.framebufferTexture2D(gl.FRAMEBUFFER, gl.COLOR_ATTACHMENT0, gl.TEXTURE_2D, texture, 0);
      if (gl.checkFramebufferStatus(gl.FRAMEBUFFER) !== gl.FRAMEBUFFER_COMPLETE)
        throw new Error('the picture cannot be read back');
      var pixels = new Uint8Array(bitmap.width * bitmap.height * 4);
      gl.readPixels(0, 0, bitmap.width, bitmap.height, gl.RGBA, gl.UNSIGNED_BYTE, pixels);
      return pixels;
    }

    self.onmessage = function (event) {
      var id = event.data.id;
      createImageBitmap(new Blob([event.data.bytes]), {premultiplyAlpha: 'none', colorSpaceConversion: 'none'})
        .then(function (bitmap) {
          var pixels = readPixels(bitmap);
          self.postMessage({id: id, width: bitmap.width, height: bitmap.height, pixels: pixels}, [pixels.buffer]);
          bitmap.close();
        })
        .catch(function (error) {
          self.postMessage({id: id, problem: String(error)});
        });
    };
  }

  // A few workers, so that one big picture does not hold up the next ones.
  var workerCount = 3;
  var workers = [];
  var nextRequest = 1;
  var requests = {};

  function answer(event) {
    var request = requests[event.data.id];
    delete requests[event.data.id];
    request.worker.waiting--;
    if (event.data.pixels) request.resolve(event.data);
    else request.reject(new Error(event.data.problem));
  }

  // A worker that cannot run at all answers nothing: its pictures go back.
  function failed(worker, event) {
    for (var id in requests) {
      if (requests[id].worker !== worker) continue;
      requests[id].reject(new Error(event.message || 'the worker failed'));
      delete requests[id];
    }
    workers.splice(workers.indexOf(worker), 1);
    workerCount--;  // not started again
  }

  // The least busy worker, started when it is first needed.
  function freeWorker() {
    if (workers.length < Math.max(workerCount, 1) && workers.every(function (w) { return w.waiting > 0; })) {
      var source = '(' + pictureWorker.toString() + ')();';
      var worker = new Worker(URL.createObjectURL(new Blob([source], {type: 'text/javascript'})));
      worker.waiting = 0;
      worker.onmessage = answer;
      worker.onerror = function (event) { failed(worker, event); };
      workers.push(worker);
    }
    return workers.reduce(function (best, w) { return w.waiting < best.waiting ? w : best; });
  }

  // A picture file's bytes to {width, height, pixels}, straight RGBA.
  Module['decodePictureBytes'] = function (bytes) {
    return new Promise(function (resolve, reject) {
      var worker = freeWorker();
      var id = nextRequest++;
      requests[id] = {resolve: resolve, reject: reject, worker: worker};
      worker.waiting++;
      worker.postMessage({id: id, bytes: bytes}, [bytes.buffer]);
    });
  };

  var problemTold = false;

  // Hands a picture to the game: its pixels into the game's memory, or none.
  function finish(id, picture) {
    var pixels = picture ? Module['_pobblewick_picture_pixels'](id, picture.width, picture.height) : 0;
    if (pixels) HEAPU8.set(picture.pixels, pixels);
    Module['_pobblewick_picture_finished'](id, pixels ? 1 : 0);
  }

  Module['canDecodePicturesInBrowser'] = function () {
    return typeof Worker === 'function' && typeof OffscreenCanvas === 'function' &&
           typeof createImageBitmap === 'function';
  };

  Module['decodePictureInBrowser'] = function (id, path) {
    new Promise(function (resolve) { resolve(FS.readFile(path)); })
      .then(Module['decodePictureBytes'])
      .then(function (picture) { finish(id, picture); }, function (error) {
        if (!problemTold) {
          problemTold = true;
          console.log('pobblewick: the browser cannot decode a picture (' + error + '): the game decodes it');
        }
        finish(id, null);
      });
  };
})();
