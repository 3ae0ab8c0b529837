/*
 * Supplies the look and the photo upload behaviour of the phone pages as two texts built into the
 * program. Both functions return views of string literals, which live as long as the program, so
 * no caller has to free or keep them. The two texts depend on each other through class names: the
 * script puts the class js on the root element, and the style sheet then hides the submit button
 * of the photo form, which stays visible where scripts do not run. The script also marks upload
 * rows pending or failed, and the style sheet colours them by those names.
 */
#include "phone/assets.h"

namespace phone {

// Sized for one hand on a 390 x 844 screen: every touch target at least 48
// pixels high, the search box and the main actions within the thumb's reach.
std::string_view StyleSheet() {
  // The bottom bar is fixed and covers the page's end, so the body keeps 76 pixels free: the bar
  // takes 52 for its links, 16 for padding and 1 for its border, 69 in all, before any safe-area
  // inset. Changing the bar's height means changing that padding too. Input text is 18 pixels
  // because iOS Safari zooms the page when a focused field has text under 16. The file input is
  // shrunk to one transparent pixel, not removed with display:none, so it can still take the
  // keyboard focus. In cards, minmax(0,1fr) lets the text column shrink so that long words wrap.
  return R"CSS(
*{box-sizing:border-box}
html{-webkit-text-size-adjust:100%}
body{margin:0;font:17px/1.4 system-ui,-apple-system,"Segoe UI",Roboto,sans-serif;color:#1b1b1b;background:#f3f1ec;padding-bottom:76px}
a{color:#0b5cad}
.top{position:sticky;top:0;z-index:2;display:flex;align-items:center;gap:10px;padding:10px 14px;background:#17324d;color:#fff;min-height:56px}
.top h1{flex:1;margin:0;font-size:20px;font-weight:600}
.top .catalog{font-size:13px;opacity:.8;letter-spacing:.06em}
.top .back{color:#fff;text-decoration:none;font-size:34px;line-height:1;min-width:44px;min-height:44px;display:flex;align-items:center}
main{padding:12px 14px}
.search{display:flex;gap:8px}
.search input{flex:1;min-width:0;font-size:18px;padding:12px;border:2px solid #9aa7b4;border-radius:10px;min-height:52px;background:#fff}
.button{display:inline-flex;align-items:center;justify-content:center;min-height:52px;padding:0 18px;border-radius:10px;border:2px solid #17324d;background:#fff;color:#17324d;font:inherit;font-weight:600;text-decoration:none;cursor:pointer}
.button.primary{background:#17324d;color:#fff}
.button.big{width:100%;min-height:60px;font-size:19px;margin:10px 0}
.summary{color:#555;margin:12px 2px}
.results{list-style:none;margin:0;padding:0}
.results li{margin:0 0 8px}
.card{display:grid;grid-template-columns:3em minmax(0,1fr);gap:2px 12px;padding:12px 14px;min-height:64px;background:#fff;border-radius:12px;text-decoration:none;color:inherit;box-shadow:0 1px 2px rgba(0,0,0,.12)}
.card .number{grid-row:span 2;align-self:center;font-weight:700;color:#17324d}
.card .description,.card .meta{grid-column:2}
.card .description{font-weight:600;overflow-wrap:anywhere}
.card .meta{display:block;color:#555;font-size:15px}
.card .meta>span{display:inline-block;margin-right:14px}
.fields{margin:0;background:#fff;border-radius:12px;padding:4px 14px}
.fields div{display:flex;flex-wrap:wrap;justify-content:space-between;gap:2px 12px;padding:9px 0;border-bottom:1px solid #e4e0d8}
.fields div:last-child{border-bottom:0}
.fields dt{color:#555;font-size:14px;letter-spacing:.03em}
.fields dd{margin:0;font-weight:600;overflow-wrap:anywhere;text-align:right}
h2{font-size:18px;margin:20px 2px 8px}
.photos{list-style:none;margin:0;padding:0;display:grid;grid-template-columns:repeat(3,1fr);gap:6px}
.photos img{width:100%;aspect-ratio:1;object-fit:cover;border-radius:8px;background:#ddd;display:block}
.add-photos input[type=file]{position:absolute;width:1px;height:1px;opacity:0}
.js .add-photos button[type=submit]{display:none}
.uploads{list-style:none;margin:0;padding:0}
.uploads li{display:flex;align-items:center;gap:10px;padding:8px 10px;margin:6px 0;background:#fff;border-radius:10px;min-height:52px}
.uploads li img{width:64px;height:64px;object-fit:cover;border-radius:6px}
.uploads .failed{background:#fde8e6;color:#8a1c12}
.uploads .pending{color:#555}
.others{padding-left:20px}
.others li{margin:10px 0}
.note{background:#e7f2e4;border-radius:10px;padding:10px 12px;margin:0 0 10px}
.note.warn{background:#fdf0d8}
.entry-form .field{display:block;margin:0 0 12px}
.entry-form .field span{display:block;font-size:14px;color:#555;margin:0 0 4px;letter-spacing:.03em}
.entry-form input{width:100%;font-size:18px;padding:12px;border:2px solid #9aa7b4;border-radius:10px;min-height:52px;background:#fff}
.bottom{position:fixed;left:0;right:0;bottom:0;display:flex;gap:6px;padding:8px 10px calc(8px + env(safe-area-inset-bottom));background:#fff;border-top:1px solid #d8d3c8}
.bottom a{flex:1;display:flex;align-items:center;justify-content:center;min-height:52px;border-radius:10px;text-decoration:none;font-weight:600;color:#17324d}
.bottom a.primary{background:#17324d;color:#fff}
.message{padding:40px 20px}
)CSS";
}

// Photos go one upload each, so each is confirmed with its thumbnail as
// soon as it is stored, and one that is refused is told beside its name.
std::string_view Script() {
  // Does nothing on a page without the photo form. Files are sent strictly one after another,
  // since each send is awaited; a failure is caught inside send, so the next file still goes. An
  // answer that is not JSON becomes an error text with the status, and an answer without a stored
  // list also ends as a failed row. The tile is built twice because a DOM node can have only one
  // parent, the row or the grid. Names go in through textContent, so they are never parsed as
  // HTML. Clearing the input lets the same file be chosen again and still raise change.
  return R"JS(
'use strict';
document.documentElement.classList.add('js');
document.addEventListener('DOMContentLoaded', function () {
  var form = document.getElementById('photo-form');
  if (!form) return;
  var input = form.querySelector('input[type=file]');
  var list = document.getElementById('upload-list');
  var grid = document.getElementById('photos');
  var token = form.querySelector('input[name=form_token]').value;
  function tile(stored) {
    var link = document.createElement('a');
    link.href = stored.file;
    var img = document.createElement('img');
    img.src = stored.thumb;
    img.alt = stored.name;
    link.appendChild(img);
    return link;
  }
  async function send(file) {
    var row = document.createElement('li');
    row.className = 'pending';
    row.textContent = 'Sending ' + file.name + '\u2026';
    list.insertBefore(row, list.firstChild);
    var body = new FormData();
    body.append('form_token', token);
    body.append('photo', file, file.name);
    try {
      var res = await fetch(form.action, {method: 'POST', body: body, credentials: 'same-origin',
                                          headers: {'Accept': 'application/json', 'X-Form-Token': token}});
      var answer = await res.json().catch(function () { return {error: 'the server answered ' + res.status}; });
      if (!res.ok) throw new Error(answer.error || ('the server answered ' + res.status));
      row.className = 'done';
      row.textContent = '';
      answer.stored.forEach(function (stored) {
        row.appendChild(tile(stored));
        var name = document.createElement('span');
        name.textContent = 'Added ' + stored.name;
        row.appendChild(name);
        var cell = document.createElement('li');
        cell.appendChild(tile(stored));
        grid.appendChild(cell);
      });
      var none = document.getElementById('no-photos');
      if (none) none.remove();
    } catch (e) {
      row.className = 'failed';
      row.textContent = file.name + ': ' + e.message;
    }
  }
  input.addEventListener('change', async function () {
    var files = Array.prototype.slice.call(input.files);
    for (var i = 0; i < files.length; i++) await send(files[i]);
    input.value = '';
  });
});
)JS";
}

}  // namespace phone
