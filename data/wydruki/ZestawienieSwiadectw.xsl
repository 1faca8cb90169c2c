<?xml version="1.0" encoding="UTF-8"?>
<!-- "Wykaz świadectw": ready certificates of a class by kind of promotion. -->
<xsl:stylesheet version="1.0" xmlns:xsl="http://www.w3.org/1999/XSL/Transform">
  <xsl:include href="wspolne.xsl"/>
  <xsl:output method="html" encoding="UTF-8" doctype-system="about:legacy-compat"/>

  <xsl:template match="/raport">
    <xsl:variable name="z" select="zmienne"/>
    <html lang="pl">
      <head><title>Zestawienie świadectw</title><xsl:call-template name="styl"/></head>
      <body>
        <xsl:call-template name="naglowek">
          <xsl:with-param name="tytul" select="'Zestawienie świadectw'"/>
          <xsl:with-param name="podtytul" select="concat('Jednostka: ', $z/jednostka, ', klasa: ', $z/klasa)"/>
        </xsl:call-template>
        <table class="dane">
          <tr><th>Rodzaj świadectwa</th><th class="liczba">Liczba</th><th class="liczba">Procent</th></tr>
          <tr><td>z wyróżnieniem</td><td class="liczba"><xsl:value-of select="$z/wyroz"/></td><td class="liczba"><xsl:value-of select="$z/wyroz_pr"/></td></tr>
          <tr><td>zwykłe</td><td class="liczba"><xsl:value-of select="$z/zwykle"/></td><td class="liczba"><xsl:value-of select="$z/zwykle_pr"/></td></tr>
          <tr><td>bez promocji</td><td class="liczba"><xsl:value-of select="$z/brak"/></td><td class="liczba"><xsl:value-of select="$z/brak_pr"/></td></tr>
          <tr class="podsumowanie"><td>Razem</td><td class="liczba"><xsl:value-of select="$z/razem"/></td><td class="liczba"></td></tr>
        </table>
        <xsl:call-template name="wykres">
          <xsl:with-param name="wiersze" select="tabela[@powiazanie = 'frxDB2']/wiersz"/>
        </xsl:call-template>
        <div class="stopka">* zestawienie uwzględnia tylko świadectwa gotowe</div>
      </body>
    </html>
  </xsl:template>
</xsl:stylesheet>
