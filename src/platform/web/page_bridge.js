// The web back-end's calls into the page (src/platform/web/page/page.js keeps Module.calcPage).
mergeInto(LibraryManager.library, {
  calc_page_show: function (rgba, width, height, borderRgb) {
    Module.calcPage.show(HEAPU8.subarray(rgba, rgba + width * height * 4), width, height,
                         borderRgb >>> 0);
  },
  calc_page_next_key: function () {
    const key = Module.calcPage.keys.shift();
    return key === undefined ? -1 : key;
  },
  calc_page_sound: function (freqHz, durationMs) {
    Module.calcPage.sound(freqHz, durationMs);
  },
  calc_page_sleep: function (durationMs, wakeOnInput) {
    return Asyncify.handleSleep((wakeUp) => {
      Module.calcPage.sleep(durationMs, wakeOnInput !== 0, wakeUp);
    });
  },
  calc_page_next_fault: function (name, capacity) {
    const fault = Module.calcPage.faults.shift();
    if (fault === undefined) return 0;
    stringToUTF8(fault, name, capacity);
    return lengthBytesUTF8(fault);
  },
  calc_page_ended: function () {
    Module.calcPage.ended();
  },
  calc_page_leaving: function () {
    return Module.calcPage.leaving() ? 1 : 0;
  },
  calc_page_let_go: function () {
    Module.calcPage.letGo();
  },
});
