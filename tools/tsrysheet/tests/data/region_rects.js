// Put into a copy of an exported page: when the page has loaded, a <pre id="region-rects">
// lists for each region element (a div with tsd:region) the box its pictures and MathML take
// on the screen, "x0 y0 x1 y1", the regions separated by ";".
window.addEventListener('load', function () {
  var lines = [];
  document.querySelectorAll('div').forEach(function (d) {
    if (!d.getAttribute('tsd:region')) return;
    var x0 = 1e9, y0 = 1e9, x1 = -1e9, y1 = -1e9;
    d.querySelectorAll('img, math, font, span, p').forEach(function (e) {
      var q = e.getBoundingClientRect();
      if (q.width == 0 || q.height == 0) return;
      x0 = Math.min(x0, q.left); y0 = Math.min(y0, q.top); x1 = Math.max(x1, q.right); y1 = Math.max(y1, q.bottom);
    });
    lines.push([x0, y0, x1, y1].map(Math.round).join(' '));
  });
  var pre = document.createElement('pre');
  pre.id = 'region-rects';
  pre.textContent = lines.join(';');
  document.body.appendChild(pre);
});
