<?xml version="1.0" encoding="UTF-8"?>
<!-- "Ranking klas": the classes of one level by the mean of their averages. -->
<xsl:stylesheet version="1.0" xmlns:xsl="http://www.w3.org/1999/XSL/Transform">
  <xsl:include href="wspolne.xsl"/>
  <xsl:output method="html" encoding="UTF-8" doctype-system="about:legacy-compat"/>

  <xsl:template match="/raport">
    <xsl:variable name="z" select="zmienne"/>
    <html lang="pl">
      <head><title>Ranking klas</title><xsl:call-template name="styl"/></head>
      <body>
        <xsl:call-template name="naglowek">
          <xsl:with-param name="tytul" select="'Ranking klas'"/>
          <xsl:with-param name="podtytul" select="concat('Jednostka: ', $z/jednostka, ', poziom: ', $z/poziom)"/>
        </xsl:call-template>
        <table class="dane">
          <tr><th class="liczba">Lp.</th><th>Klasa</th><th class="liczba">Liczba świadectw</th><th class="liczba">Średnia klasy</th></tr>
          <xsl:for-each select="tabela[@powiazanie = 'frxDB']/wiersz">
            <tr>
              <td class="liczba"><xsl:value-of select="position()"/>.</td>
              <td><xsl:value-of select="klasa"/></td>
              <td class="liczba"><xsl:value-of select="liczba"/></td>
              <td class="liczba"><xsl:value-of select="format-number(srednia_klasy, '0,00', 'pl')"/></td>
            </tr>
          </xsl:for-each>
        </table>
        <xsl:call-template name="wykres">
          <xsl:with-param name="wiersze" select="tabela[@powiazanie = 'frxDB2']/wiersz"/>
          <xsl:with-param name="wzor" select="'0,00'"/>
        </xsl:call-template>
        <div class="stopka">* zestawienie uwzględnia tylko świadectwa gotowe</div>
      </body>
    </html>
  </xsl:template>
</xsl:stylesheet>
