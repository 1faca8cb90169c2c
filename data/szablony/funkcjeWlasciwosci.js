/* Page script of the template pages and of the combined print document.
 *
 * The filling view, the designer and printing call these functions by name with string
 * arguments. Fields are the DIV elements carrying a "source" attribute. A page belongs to the
 * filling view once the view has added the hidden input "jakaPlec" to it; otherwise it is shown
 * by the designer. Selection is the attribute selected="true" (its outline comes from the style
 * sheet), so clearing it leaves no markup behind.
 */
'use strict';

const NAJWIECEJ_OSTATNICH = 10;

let edytowane = null; // field being edited
let zakres = null; // caret inside it, kept while the focus is elsewhere (phrase list, menus)
const ostatnie = new Map(); // field path -> recent values (HTML), newest first
let oferowane = []; // values in the list shown under the field being edited
let wklejanyTekst = null; // text of a paste started by ObslugaWklejania, while it runs

function pole(id) {
  const el = document.getElementById(String(id));
  return el && el.tagName === 'DIV' && el.hasAttribute('source') ? el : null;
}

function pola() {
  return Array.from(document.querySelectorAll('DIV[source]'));
}

function prawda(wartosc) {
  return String(wartosc).toLowerCase() === 'true';
}

function trybWypelniania() {
  return document.getElementById('jakaPlec') !== null;
}

// Pictures, drawings and read-only fields are never typed into.
function czyEdytowalne(el) {
  if (el.className === 'nieedytowalny' || el.getAttribute('wartosc') === 'picture') return false;
  return Array.from(el.children).every((dziecko) => dziecko.tagName === 'BR');
}

function zaznaczone() {
  return pola().filter((el) => el.getAttribute('selected') === 'true');
}

/* ---- Field hooks ------------------------------------------------------------------------- */

// Designer: a plain click leaves only this field selected.
function DoClick(id) {
  const zdarzenie = window.event;
  if (trybWypelniania() || !pole(id) || (zdarzenie && (zdarzenie.ctrlKey || zdarzenie.shiftKey))) {
    return;
  }
  ZaznaczObiekt(id, 'false', 'false');
}

// Designer: pressing a field selects it; with Ctrl or Shift it joins or leaves the selection.
function DoMouseDown(id) {
  const el = pole(id);
  if (trybWypelniania() || !el || el === edytowane) return;
  const zdarzenie = window.event;
  const wybrane = el.getAttribute('selected') === 'true';
  if (zdarzenie && (zdarzenie.ctrlKey || zdarzenie.shiftKey)) {
    if (wybrane) OdznaczObiekt(id);
    else ZaznaczObiekt(id, 'true', 'false');
  } else if (!wybrane) {
    ZaznaczObiekt(id, 'false', 'false');
  }
}

// Starts typing into the field. The filling view moves this call to the single click.
function DoDblClick(id) {
  const el = pole(id);
  if (el && czyEdytowalne(el)) rozpocznijEdycje(el, window.event);
}

/* ---- Selection and styles ---------------------------------------------------------------- */

// dolacz "true": keep the fields selected so far; przewin "true": bring the field into view.
function ZaznaczObiekt(id, dolacz, przewin) {
  const el = pole(id);
  if (!el) return;
  if (!prawda(dolacz)) OdznaczWszystkie(false);
  el.setAttribute('selected', 'true');
  if (prawda(przewin)) el.scrollIntoView({ block: 'nearest', inline: 'nearest' });
}

function OdznaczObiekt(id) {
  const el = pole(id);
  if (el) el.removeAttribute('selected');
}

// konczEdycje "true" also ends typing into a field.
function OdznaczWszystkie(konczEdycje) {
  for (const el of document.querySelectorAll('DIV[selected]')) el.removeAttribute('selected');
  if (prawda(konczEdycje)) zakonczEdycje();
}

// Places: font family, size ("12pt"), alignment, indent ("5mm"), unused, line height ("14pt",
// 0 removes it), bold, italic, underline ("True"/"False"). An empty place keeps that style.
function UstawStyleZaznaczonym(czcionka, rozmiar, wyrownanie, wciecie, nieuzywane, interlinia,
  pogrubienie, kursywa, podkreslenie) {
  for (const el of zaznaczone()) {
    const styl = el.style;
    if (czcionka) styl.fontFamily = czcionka;
    if (rozmiar) styl.fontSize = rozmiar;
    if (wyrownanie) styl.textAlign = wyrownanie;
    if (wciecie) styl.textIndent = wciecie;
    if (interlinia) styl.lineHeight = parseFloat(interlinia) > 0 ? interlinia : '';
    if (pogrubienie) styl.fontWeight = prawda(pogrubienie) ? 'bold' : '';
    if (kursywa) styl.fontStyle = prawda(kursywa) ? 'italic' : '';
    if (podkreslenie) styl.textDecoration = prawda(podkreslenie) ? 'underline' : '';
  }
}

function nazwaCss(wlasciwosc) {
  const nazwa = String(wlasciwosc);
  return (nazwa.charAt(0).toLowerCase() + nazwa.slice(1)).replace(/[A-Z]/g, (z) => '-' + z.toLowerCase());
}

// Sets one inline style property of a field; element "0" with "background" is the page
// background picture (a path or an address; empty removes it).
function WpiszOleVarianty(id, wlasciwosc, wartosc) {
  const nazwa = nazwaCss(wlasciwosc);
  const tekst = String(wartosc);
  if (String(id) === '0') {
    if (nazwa !== 'background') {
      document.body.style.setProperty(nazwa, tekst);
    } else if (tekst === '') {
      document.body.setAttribute('background', '');
    } else {
      document.body.setAttribute('background', /^[A-Za-z]:\//.test(tekst) ? 'file:///' + tekst : tekst);
    }
    return;
  }
  const el = document.getElementById(String(id));
  if (el) el.style.setProperty(nazwa, tekst);
}

/* ---- Typing into a field ----------------------------------------------------------------- */

function rozpocznijEdycje(el, zdarzenie) {
  if (edytowane === el) return;
  zakonczEdycje();
  edytowane = el;
  el.setAttribute('contenteditable', 'true');
  el.focus();
  const wskazany = zdarzenie && document.caretRangeFromPoint
    ? document.caretRangeFromPoint(zdarzenie.clientX, zdarzenie.clientY) : null;
  ustawZakres(wskazany && el.contains(wskazany.startContainer) ? wskazany : null);
  pokazPodpowiedzi();
}

// Line breaks at the end of a filled field show nothing and are not stored. One is the browser's
// own: after a break typed at the end it adds a second one to hold the caret, so one Enter would
// leave two.
function bezKoncowychPrzejsc(el) {
  for (let ostatni = el.lastChild; ostatni; ostatni = el.lastChild) {
    const pustyTekst = ostatni.nodeType === Node.TEXT_NODE && /^[ \t\r\n]*$/.test(ostatni.data);
    if (!pustyTekst && ostatni.nodeName !== 'BR') return;
    el.removeChild(ostatni);
  }
}

function zakonczEdycje() {
  if (!edytowane) return;
  if (trybWypelniania()) bezKoncowychPrzejsc(edytowane);
  edytowane.setAttribute('contenteditable', 'false');
  edytowane = null;
  zakres = null;
  ukryjPodpowiedzi();
}

// Puts the caret at the given range, or at the end of the field being edited.
function ustawZakres(nowy) {
  let cel = nowy;
  if (!cel) {
    cel = document.createRange();
    cel.selectNodeContents(edytowane);
    cel.collapse(false);
  }
  const wybor = window.getSelection();
  wybor.removeAllRanges();
  wybor.addRange(cel);
  zakres = cel.cloneRange();
}

function wrocDoPola() {
  edytowane.focus();
  ustawZakres(zakres && edytowane.contains(zakres.startContainer) ? zakres : null);
}

// Plain text at the caret; line ends become line breaks, "&#160;" a non-breaking space.
function wstawTekst(tekst) {
  const czesci = String(tekst).replace(/&#160;|&nbsp;/g, '\u00a0').split(/\r\n|\r|\n/);
  czesci.forEach((czesc, i) => {
    if (i > 0) document.execCommand('insertLineBreak');
    if (czesc) document.execCommand('insertText', false, czesc);
  });
}

// Pastes the clipboard as plain text into the field being edited; zastap "true" replaces its
// whole content. Pasting needs the view's permission to read the clipboard. The paste listener
// below only hands the text over: Chromium refuses an editing command run inside another one.
async function ObslugaWklejania(zastap) {
  if (!edytowane) return;
  wrocDoPola();
  if (prawda(zastap)) document.execCommand('selectAll');
  wklejanyTekst = '';
  const wklejono = document.execCommand('paste');
  const tekst = wklejanyTekst;
  wklejanyTekst = null;
  if (wklejono) {
    wstawTekst(tekst);
  } else if (navigator.clipboard && navigator.clipboard.readText) {
    wstawTekst(await navigator.clipboard.readText());
  }
}

// With a character: types it at the caret of the field being edited. Without arguments (once on
// the combined print document): Polish quotation marks and dashes in the filled fields.
function WstawSpecialneZnaki(znak) {
  if (znak !== undefined) {
    if (!edytowane) return;
    wrocDoPola();
    document.execCommand('insertText', false, String(znak));
    return;
  }
  for (const el of document.querySelectorAll('DIV[source="xml"]')) {
    const wezly = [];
    const chodzik = document.createTreeWalker(el, NodeFilter.SHOW_TEXT);
    while (chodzik.nextNode()) wezly.push(chodzik.currentNode);
    const cudzyslowy = wezly.reduce((suma, w) => suma + (w.data.match(/"/g) || []).length, 0);
    let otwarty = false;
    for (const wezel of wezly) {
      let tekst = wezel.data.replace(/([\s\u00a0])-(?=[\s\u00a0])/g, '$1\u2013');
      if (cudzyslowy % 2 === 0) {
        tekst = tekst.replace(/"/g, () => ((otwarty = !otwarty) ? '\u201e' : '\u201d'));
      }
      if (tekst !== wezel.data) wezel.data = tekst;
    }
  }
}

/* ---- Recent values ----------------------------------------------------------------------- */

function tekstHtml(html) {
  const szablon = document.createElement('template');
  szablon.innerHTML = String(html).replace(/<br\s*\/?>/gi, ' ');
  return szablon.content.textContent.replace(/\u00a0/g, ' ').trim();
}

// Remembers a value typed earlier into the field with this path and offers it while that field
// is being edited.
function WypelnijTabliceRecent(sciezka, wartosc) {
  if (!sciezka || !wartosc) return;
  const lista = (ostatnie.get(sciezka) || []).filter((v) => v !== wartosc);
  lista.unshift(wartosc);
  ostatnie.set(sciezka, lista.slice(0, NAJWIECEJ_OSTATNICH));
  if (edytowane && edytowane.getAttribute('wartosc') === sciezka) pokazPodpowiedzi();
}

function listaPodpowiedzi() {
  return document.getElementById('cenzurkaPodpowiedzi');
}

function ukryjPodpowiedzi() {
  const lista = listaPodpowiedzi();
  if (lista) lista.remove();
}

function pokazPodpowiedzi() {
  ukryjPodpowiedzi();
  const el = edytowane;
  if (!el || el.getAttribute('source') !== 'xml') return;
  const wpisany = tekstHtml(el.innerHTML).toLowerCase();
  const wartosci = (ostatnie.get(el.getAttribute('wartosc')) || []).filter((v) => {
    const tekst = tekstHtml(v).toLowerCase();
    return tekst !== wpisany && tekst.startsWith(wpisany);
  });
  if (wartosci.length === 0) return;
  oferowane = wartosci;
  const lista = document.createElement('UL');
  lista.id = 'cenzurkaPodpowiedzi';
  for (const wartosc of wartosci) {
    const wiersz = document.createElement('LI');
    wiersz.textContent = tekstHtml(wartosc);
    wiersz.addEventListener('mousedown', (zdarzenie) => {
      zdarzenie.preventDefault(); // the field keeps the focus
      wybierzPodpowiedz(wartosc);
    });
    lista.appendChild(wiersz);
  }
  lista.style.left = el.offsetLeft + 'px';
  lista.style.top = el.offsetTop + el.offsetHeight + 'px';
  lista.style.minWidth = el.offsetWidth + 'px';
  document.body.appendChild(lista);
}

function wybierzPodpowiedz(wartosc) {
  if (!edytowane) return;
  edytowane.innerHTML = wartosc;
  ustawZakres(null);
  ukryjPodpowiedzi();
}

// Arrow keys move through the offered values; returns whether the key was used.
function klawiszPodpowiedzi(zdarzenie) {
  const lista = listaPodpowiedzi();
  if (!lista) return false;
  const wiersze = Array.from(lista.children);
  const biezacy = wiersze.findIndex((w) => w.className === 'wybrana');
  if (zdarzenie.key === 'ArrowDown' || zdarzenie.key === 'ArrowUp') {
    const krok = zdarzenie.key === 'ArrowDown' ? 1 : -1;
    const nowy = biezacy < 0 ? (krok > 0 ? 0 : wiersze.length - 1)
      : (biezacy + krok + wiersze.length) % wiersze.length;
    wiersze.forEach((w, i) => { w.className = i === nowy ? 'wybrana' : ''; });
    wiersze[nowy].scrollIntoView({ block: 'nearest' });
    return true;
  }
  if (zdarzenie.key === 'Enter' && biezacy >= 0) {
    wybierzPodpowiedz(oferowane[biezacy]);
    return true;
  }
  if (zdarzenie.key === 'Escape') {
    ukryjPodpowiedzi();
    return true;
  }
  return false;
}

// Tab in the filling view goes on to the next fillable field in reading order.
function przejdzDoPola(wstecz) {
  const kolejne = pola()
    .filter((el) => el.getAttribute('source') === 'xml' && czyEdytowalne(el))
    .sort((a, b) => a.offsetTop - b.offsetTop || a.offsetLeft - b.offsetLeft);
  if (kolejne.length === 0) return;
  const teraz = kolejne.indexOf(edytowane);
  const krok = wstecz ? -1 : 1;
  rozpocznijEdycje(kolejne[(teraz + krok + kolejne.length) % kolejne.length], null);
}

/* ---- Page-wide events -------------------------------------------------------------------- */

document.addEventListener('mousedown', (zdarzenie) => {
  const cel = zdarzenie.target;
  const lista = listaPodpowiedzi();
  if (edytowane && !edytowane.contains(cel) && !(lista && lista.contains(cel))) zakonczEdycje();
  if (!trybWypelniania() && (cel === document.body || cel === document.documentElement)) {
    OdznaczWszystkie(false);
  }
}, true);

document.addEventListener('keydown', (zdarzenie) => {
  if (!edytowane) return;
  if (klawiszPodpowiedzi(zdarzenie)) {
    zdarzenie.preventDefault();
  } else if (zdarzenie.key === 'Escape') {
    zakonczEdycje();
  } else if (zdarzenie.key === 'Enter' && !zdarzenie.ctrlKey) {
    zdarzenie.preventDefault(); // values keep line breaks, not paragraphs
    document.execCommand('insertLineBreak');
  } else if (zdarzenie.key === 'Tab' && trybWypelniania()) {
    zdarzenie.preventDefault();
    przejdzDoPola(zdarzenie.shiftKey);
  }
});

document.addEventListener('input', () => {
  if (edytowane) pokazPodpowiedzi();
});

document.addEventListener('paste', (zdarzenie) => {
  if (!edytowane || !edytowane.contains(zdarzenie.target)) return;
  zdarzenie.preventDefault();
  const tekst = zdarzenie.clipboardData ? zdarzenie.clipboardData.getData('text/plain') : '';
  if (wklejanyTekst !== null) wklejanyTekst = tekst;
  else wstawTekst(tekst);
}, true);

document.addEventListener('selectionchange', () => {
  const wybor = window.getSelection();
  if (edytowane && wybor.rangeCount > 0 && edytowane.contains(wybor.getRangeAt(0).startContainer)) {
    zakres = wybor.getRangeAt(0).cloneRange();
  }
});
