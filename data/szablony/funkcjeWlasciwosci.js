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

/* ---- Designer: fields, lengths and the selection ----------------------------------------- */

const MM_NA_PX = 25.4 / 96;
const KROK_WKLEJANIA = 5; // mm between a copied field and its pasted copy
const SKALA = 1.1; // Ctrl+"+" and Ctrl+"-"

let schowek = []; // copied fields (outer HTML), for Ctrl+V
let przeciaganie = null; // mouse drag or resize under way

// A length of the page ("12.5mm", "11pt") as a number; an empty or unreadable value is 0.
function liczba(wartosc) {
  const n = parseFloat(String(wartosc).replace(/mm|pt|px/g, ''));
  return Number.isFinite(n) ? n : 0;
}

// Lengths are kept to hundredths, so repeated moves leave no rounding noise.
function zaokraglij(n) {
  return Math.round(n * 100) / 100;
}

function wymiary(el) {
  return {
    left: liczba(el.style.left), top: liczba(el.style.top),
    width: liczba(el.style.width), height: liczba(el.style.height),
  };
}

// Sets the given lengths (mm) of a field; its clip rectangle follows its size.
function ustawWymiary(el, { left, top, width, height }) {
  if (left !== undefined) el.style.left = zaokraglij(left) + 'mm';
  if (top !== undefined) el.style.top = zaokraglij(top) + 'mm';
  if (width !== undefined) el.style.width = zaokraglij(Math.max(width, 0)) + 'mm';
  if (height !== undefined) el.style.height = zaokraglij(Math.max(height, 0)) + 'mm';
  el.style.clip = 'rect(0mm, ' + el.style.width + ', ' + el.style.height + ', 0mm)';
}

// Next free number for the field name of `id` ("pesel_3" -> "pesel"): the largest number after
// the last "_" among the page's fields of that name, plus 1.
function nastepnyNumer(nazwa) {
  let najwiekszy = 0;
  for (const el of pola()) {
    const kreska = el.id.lastIndexOf('_');
    if (kreska < 0 || el.id.slice(0, kreska) !== nazwa) continue;
    const ogon = el.id.slice(kreska + 1);
    if (/^[0-9]+$/.test(ogon)) najwiekszy = Math.max(najwiekszy, parseInt(ogon, 10));
  }
  return najwiekszy + 1;
}

function nazwaPola(id) {
  const kreska = id.lastIndexOf('_');
  return kreska < 0 ? id : id.slice(0, kreska);
}

function ustawHaki(el) {
  el.setAttribute('contenteditable', 'false');
  el.setAttribute('onClick', "DoClick('" + el.id + "')");
  el.setAttribute('onMouseDown', "DoMouseDown('" + el.id + "')");
  if (el.getAttribute('source') !== 'xml') el.setAttribute('onDblClick', "DoDblClick('" + el.id + "')");
}

function nowePole(id, source, wartosc, opis) {
  const el = document.createElement('DIV');
  el.id = String(id);
  el.className = 'szablon';
  el.setAttribute('source', String(source));
  el.setAttribute('wartosc', String(wartosc));
  el.setAttribute('wspolne', 'nie');
  el.setAttribute('opis', String(opis));
  el.setAttribute('drukTylkoNaGilosz', source === 'xml' ? 'nie' : 'tak');
  el.style.cssText = 'position:absolute;left:50mm;top:10mm;width:50mm;height:5mm;' +
    'font-family:Times New Roman;font-size:12pt;text-align:left;text-indent:0mm;';
  ustawWymiary(el, {});
  ustawHaki(el);
  return el;
}

function dodajJakoJedyneZaznaczone(el) {
  document.body.appendChild(el);
  ZaznaczObiekt(el.id, 'false', 'false');
  return el;
}

// A new field: a data field ("xml", the path of its value) or a fixed text ("xsl", "text");
// `tresc` is what it shows (the content of a fixed field, a sample of a data field). The new
// field is the only one selected.
function AddObject(id, source, wartosc, opis, tresc) {
  const el = nowePole(id, source, wartosc, opis);
  el.textContent = tresc === undefined ? String(opis) : String(tresc);
  dodajJakoJedyneZaznaczone(el);
}

// A new picture field showing the picture file at `zrodlo`.
function AddPicture(id, zrodlo, opis) {
  const el = nowePole(id, 'xsl', 'picture', opis === undefined ? 'obrazek' : opis);
  const obraz = document.createElement('IMG');
  obraz.src = String(zrodlo);
  obraz.setAttribute('style', 'width:100%;height:100%;');
  obraz.setAttribute('border', '0');
  el.appendChild(obraz);
  dodajJakoJedyneZaznaczone(el);
}

function UsunZaznaczone() {
  for (const el of zaznaczone()) {
    if (el === edytowane) zakonczEdycje();
    el.remove();
  }
}

// Top, left, width, height in millimetres without unit; an empty place keeps that length.
function UstawZaznaczone(gora, lewo, szerokosc, wysokosc) {
  const wartosc = (tekst) => (String(tekst) === '' ? undefined : liczba(tekst));
  for (const el of zaznaczone()) {
    ustawWymiary(el, {
      top: wartosc(gora), left: wartosc(lewo), width: wartosc(szerokosc), height: wartosc(wysokosc),
    });
  }
}

// 0 individual value, 1 common to the class, 2 common to the unit.
function UstawPolaJakoWspolne(rodzaj) {
  const wartosc = ['nie', 'klasa', 'jednostka'][Number(rodzaj)] || 'nie';
  for (const el of zaznaczone()) el.setAttribute('wspolne', wartosc);
}

function UstawPolaTylkoNaGilosz(takNie) {
  for (const el of zaznaczone()) el.setAttribute('drukTylkoNaGilosz', String(takNie));
}

/* ---- Designer: arranging the selection ---------------------------------------------------- */

function AlignZaznaczone(krawedz) {
  const wybrane = zaznaczone();
  if (wybrane.length < 2) return;
  const w = wybrane.map(wymiary);
  switch (String(krawedz)) {
    case 'left': {
      const x = Math.min(...w.map((p) => p.left));
      wybrane.forEach((el) => ustawWymiary(el, { left: x }));
      break;
    }
    case 'right': {
      const x = Math.max(...w.map((p) => p.left + p.width));
      wybrane.forEach((el, i) => ustawWymiary(el, { left: x - w[i].width }));
      break;
    }
    case 'top': {
      const y = Math.min(...w.map((p) => p.top));
      wybrane.forEach((el) => ustawWymiary(el, { top: y }));
      break;
    }
    case 'bottom': {
      const y = Math.max(...w.map((p) => p.top + p.height));
      wybrane.forEach((el, i) => ustawWymiary(el, { top: y - w[i].height }));
      break;
    }
    default:
  }
}

// The width or height of the narrowest ("shrink") or widest ("grow") selected field for all.
function AlignSizeZaznaczone(rodzaj) {
  const wybrane = zaznaczone();
  if (wybrane.length < 2) return;
  const [kierunek, wymiar] = String(rodzaj).split('_');
  const wartosci = wybrane.map((el) => wymiary(el)[wymiar]);
  if (wartosci.some((v) => v === undefined)) return;
  const cel = kierunek === 'shrink' ? Math.min(...wartosci) : Math.max(...wartosci);
  wybrane.forEach((el) => ustawWymiary(el, { [wymiar]: cel }));
}

// Equal gaps between the selected fields, along the direction they spread the most; the first
// and the last stay.
function SpaceEquallyZaznaczone() {
  const wybrane = zaznaczone();
  if (wybrane.length < 3) return;
  const w = wybrane.map(wymiary);
  const rozpietosc = (poczatek, dlugosc) =>
    Math.max(...w.map((p) => p[poczatek] + p[dlugosc])) - Math.min(...w.map((p) => p[poczatek]));
  const pionowo = rozpietosc('top', 'height') >= rozpietosc('left', 'width');
  const poczatek = pionowo ? 'top' : 'left';
  const dlugosc = pionowo ? 'height' : 'width';
  const kolejnosc = wybrane.map((el, i) => i).sort((a, b) => w[a][poczatek] - w[b][poczatek]);
  const pierwszy = w[kolejnosc[0]];
  const ostatni = w[kolejnosc[kolejnosc.length - 1]];
  const zajete = kolejnosc.reduce((suma, i) => suma + w[i][dlugosc], 0);
  const przerwa = (ostatni[poczatek] + ostatni[dlugosc] - pierwszy[poczatek] - zajete) /
    (kolejnosc.length - 1);
  let miejsce = pierwszy[poczatek];
  for (const i of kolejnosc) {
    ustawWymiary(wybrane[i], { [poczatek]: miejsce });
    miejsce += w[i][dlugosc] + przerwa;
  }
}

// Width, height and font size of the selected fields times `czynnik`.
function skalujZaznaczone(czynnik) {
  for (const el of zaznaczone()) {
    const w = wymiary(el);
    ustawWymiary(el, { width: w.width * czynnik, height: w.height * czynnik });
    if (el.style.fontSize) el.style.fontSize = zaokraglij(liczba(el.style.fontSize) * czynnik) + 'pt';
  }
}

function kopiujZaznaczone() {
  schowek = zaznaczone().map((el) => {
    const kopia = el.cloneNode(true);
    kopia.removeAttribute('selected');
    return kopia.outerHTML;
  });
}

// Copies land 5 mm lower and further right, under ids with the next free numbers, selected.
function wklejSchowek() {
  if (schowek.length === 0) return;
  OdznaczWszystkie(false);
  for (const html of schowek) {
    const szablon = document.createElement('template');
    szablon.innerHTML = html;
    const el = szablon.content.firstElementChild;
    if (!el) continue;
    const nazwa = nazwaPola(el.id);
    el.id = nazwa + '_' + nastepnyNumer(nazwa);
    ustawHaki(el);
    const w = wymiary(el);
    ustawWymiary(el, { left: w.left + KROK_WKLEJANIA, top: w.top + KROK_WKLEJANIA });
    document.body.appendChild(el);
    el.setAttribute('selected', 'true');
  }
}

// Tab: the field after the last selected one in document order becomes the only selected one.
function zaznaczNastepne(wstecz) {
  const wszystkie = pola();
  if (wszystkie.length === 0) return;
  const wybrane = zaznaczone();
  const teraz = wybrane.length ? wszystkie.indexOf(wybrane[wybrane.length - 1]) : -1;
  const krok = wstecz ? -1 : 1;
  const nastepne = wszystkie[(teraz + krok + wszystkie.length) % wszystkie.length];
  ZaznaczObiekt(nastepne.id, 'false', 'true');
}

function przesunZaznaczone(dx, dy, zmienRozmiar) {
  for (const el of zaznaczone()) {
    const w = wymiary(el);
    if (zmienRozmiar) ustawWymiary(el, { width: w.width + dx, height: w.height + dy });
    else ustawWymiary(el, { left: w.left + dx, top: w.top + dy });
  }
}

const STRZALKI = { ArrowLeft: [-1, 0], ArrowRight: [1, 0], ArrowUp: [0, -1], ArrowDown: [0, 1] };

// The designer's keys; returns whether the key was used.
function klawiszProjektanta(zd) {
  if (STRZALKI[zd.key]) {
    const krok = zd.ctrlKey ? 0.1 : zd.altKey ? 10 : 1;
    const [x, y] = STRZALKI[zd.key];
    przesunZaznaczone(x * krok, y * krok, zd.shiftKey);
    return true;
  }
  if (zd.key === 'Delete' || zd.key === 'Backspace') {
    UsunZaznaczone();
    return true;
  }
  if (zd.key === 'Tab') {
    zaznaczNastepne(zd.shiftKey);
    return true;
  }
  if (zd.key === 'Enter' && zd.ctrlKey) {
    const wybrane = zaznaczone();
    if (wybrane.length === 1 && czyEdytowalne(wybrane[0])) rozpocznijEdycje(wybrane[0], null);
    return true;
  }
  if (!zd.ctrlKey) return false;
  const polecenia = {
    a: () => pola().forEach((el) => el.setAttribute('selected', 'true')),
    b: () => AlignZaznaczone('bottom'),
    c: kopiujZaznaczone,
    d: () => pola().forEach((el) => {
      if (el.getAttribute('source') === 'xml') el.setAttribute('selected', 'true');
      else el.removeAttribute('selected');
    }),
    e: SpaceEquallyZaznaczone,
    h: () => AlignSizeZaznaczone('grow_height'),
    l: () => AlignZaznaczone('left'),
    r: () => AlignZaznaczone('right'),
    t: () => AlignZaznaczone('top'),
    v: wklejSchowek,
    w: () => AlignSizeZaznaczone('grow_width'),
    '=': () => skalujZaznaczone(SKALA),
    '+': () => skalujZaznaczone(SKALA),
    '-': () => skalujZaznaczone(1 / SKALA),
  };
  const polecenie = polecenia[zd.key.toLowerCase()];
  if (!polecenie) return false;
  polecenie();
  return true;
}

document.addEventListener('keydown', (zdarzenie) => {
  if (trybWypelniania()) return;
  if (edytowane) {
    if (zdarzenie.key === 'Enter' && zdarzenie.ctrlKey) {
      zdarzenie.preventDefault();
      zakonczEdycje();
    }
    return;
  }
  if (klawiszProjektanta(zdarzenie)) zdarzenie.preventDefault();
});

/* ---- Designer: dragging and resizing with the mouse --------------------------------------- */

const UCHWYT_PX = 5; // the strip at a field's right and bottom edge that resizes it

document.addEventListener('mousedown', (zdarzenie) => {
  if (trybWypelniania() || zdarzenie.button !== 0) return;
  const el = zdarzenie.target.closest ? zdarzenie.target.closest('DIV[source]') : null;
  if (!el || el === edytowane || el.getAttribute('selected') !== 'true') return;
  const ramka = el.getBoundingClientRect();
  const szerokosc = zdarzenie.clientX > ramka.right - UCHWYT_PX;
  const wysokosc = zdarzenie.clientY > ramka.bottom - UCHWYT_PX;
  const wybrane = szerokosc || wysokosc ? [el] : zaznaczone();
  przeciaganie = {
    x: zdarzenie.clientX, y: zdarzenie.clientY, szerokosc, wysokosc,
    pola: wybrane.map((pole) => ({ el: pole, w: wymiary(pole) })),
  };
  zdarzenie.preventDefault(); // no text selection while dragging
});

document.addEventListener('mousemove', (zdarzenie) => {
  if (!przeciaganie) return;
  const dx = (zdarzenie.clientX - przeciaganie.x) * MM_NA_PX;
  const dy = (zdarzenie.clientY - przeciaganie.y) * MM_NA_PX;
  for (const { el, w } of przeciaganie.pola) {
    if (przeciaganie.szerokosc || przeciaganie.wysokosc) {
      ustawWymiary(el, {
        width: przeciaganie.szerokosc ? w.width + dx : undefined,
        height: przeciaganie.wysokosc ? w.height + dy : undefined,
      });
    } else {
      ustawWymiary(el, { left: w.left + dx, top: w.top + dy });
    }
  }
});

document.addEventListener('mouseup', () => {
  przeciaganie = null;
});

/* ---- Designer: what the frame reads back -------------------------------------------------- */

const WLASCIWOSCI_STYLU = ['left', 'top', 'width', 'height', 'font-family', 'font-size',
  'text-align', 'text-indent', 'line-height', 'text-decoration', 'font-weight', 'font-style',
  'border', 'clip'];

// A field's attributes, inline style (by CSS name) and inner HTML.
function StanPola(id) {
  const el = pole(id);
  if (!el) return null;
  const styl = {};
  for (const nazwa of WLASCIWOSCI_STYLU) styl[nazwa] = el.style.getPropertyValue(nazwa);
  const stan = { styl, innerHTML: el.innerHTML, maWspolne: el.hasAttribute('wspolne'),
    maGilosz: el.hasAttribute('drukTylkoNaGilosz') };
  for (const nazwa of ['source', 'wartosc', 'wspolne', 'opis', 'drukTylkoNaGilosz', 'id', 'class']) {
    stan[nazwa] = el.getAttribute(nazwa) || '';
  }
  return stan;
}

// Every field in document order, and the page background, for saving.
function StanStrony() {
  return { tlo: document.body.getAttribute('background') || '', pola: pola().map((el) => StanPola(el.id)) };
}

// The last selected field in document order: the one the designer shows ("" when none).
function PoleBiezace() {
  const wybrane = zaznaczone();
  return wybrane.length ? wybrane[wybrane.length - 1].id : '';
}

// Data fields do not start value entry on a double click in the designer.
function UsunDblClickPolDanych() {
  for (const el of document.querySelectorAll('DIV[source="xml"]')) el.removeAttribute('ondblclick');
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
